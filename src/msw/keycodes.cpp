// Virtual keys and key codes: the shared table, plus the keys whose
// meaning depends on the keyboard layout, which only the system knows.
#include "msw/input_private.h"

namespace
{
// The extended-key flag of a key message (bit 24 of lParam).
constexpr LPARAM kExtendedKeyFlag = 0x1000000;

// The punctuation keys of the main block (";", "=", ",", "-", ".", "/",
// "`", "[", "\", "]", "'" on a US layout, and the 102nd key).
bool IsPunctuationKey(int vk)
{
    return (vk >= 0xba && vk <= 0xc0) || (vk >= 0xdb && vk <= 0xde) || vk == 0xe2;
}

ztKeyOrigin OriginOf(LPARAM lParam)
{
    if (lParam == 0)
        return ztKEY_ORIGIN_UNKNOWN;
    return (lParam & kExtendedKeyFlag) ? ztKEY_ORIGIN_EXTENDED : ztKEY_ORIGIN_MAIN;
}
} // namespace

int ztMSWKeyboard::VKToZT(int vk, ztLPARAM lParam, wchar_t* unicode)
{
    wchar_t uc = 0;
    int code = ztKeyCodeFromVirtualKey(vk, OriginOf(static_cast<LPARAM>(lParam)));
    if (code)
    {
        if (code < ztK_START)
            uc = static_cast<wchar_t>(code);
    }
    else if (IsPunctuationKey(vk))
    {
        // The character the layout puts on the key; the top bit marks a
        // dead key, which counts as no character.
        const int mapped = static_cast<int>(::MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR));
        const int ch = mapped < 0 ? 0 : mapped;
        uc = static_cast<wchar_t>(ch);
        code = ch < 256 ? ch : 0;
    }
    else
    {
        uc = static_cast<wchar_t>(vk);
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            code = vk;
    }
    if (unicode)
        *unicode = uc;
    return code;
}

int ztMSWKeyboard::ZTToVK(int keyCode, bool* isExtended)
{
    if (int vk = ztVirtualKeyFromKeyCode(keyCode, isExtended))
        return vk;
    if (isExtended)
        *isExtended = false;
    // Characters: the key of the current layout (the low byte of the
    // answer; the high byte is the shift state needed).
    const SHORT scan = ::VkKeyScanW(static_cast<wchar_t>(keyCode));
    return scan == -1 ? 0 : (scan & 0xff);
}

bool ztGetKeyState(ztKeyCode key)
{
    switch (key)
    {
    case ztK_CAPITAL:
    case ztK_NUM_LOCK:
    case ztK_SCROLL_LOCK:
        // The toggle state, not whether the key is held.
        return (::GetKeyState(ztMSWKeyboard::ZTToVK(key)) & 1) != 0;
    default:
        break;
    }

    int vk = 0;
    switch (key)
    {
    case ztK_LBUTTON:
        vk = VK_LBUTTON;
        break;
    case ztK_RBUTTON:
        vk = VK_RBUTTON;
        break;
    case ztK_MBUTTON:
        vk = VK_MBUTTON;
        break;
    default:
        vk = ztMSWKeyboard::ZTToVK(key);
        break;
    }
    // The asynchronous state reports physical buttons: the logical left
    // button is the physical right one when the user swapped them.
    if ((vk == VK_LBUTTON || vk == VK_RBUTTON) && ::GetSystemMetrics(SM_SWAPBUTTON))
        vk = vk == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
    return vk != 0 && ::GetAsyncKeyState(vk) < 0;
}
