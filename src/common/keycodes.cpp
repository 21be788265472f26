// The one table between the platform's virtual keys and the key codes; the
// Win32 keyboard layer adds the keys that depend on the keyboard layout.
#include "zt/keycode.h"

namespace
{
// How a row's virtual key maps.
enum KeyRowKind
{
    // The virtual key always gives this key code.
    KeyRow_Direct,
    // A key of the cursor block (an extended key) whose numeric-pad twin,
    // without the extended bit, has the code in numPadCode.
    KeyRow_CursorBlock,
    // Enter: the main key, or with the extended bit the numeric-pad key.
    KeyRow_Enter
};

struct KeyRow
{
    int vk;
    int keyCode;
    KeyRowKind kind;
    int numPadCode;
};

// Virtual-key numbers are those of the Win32 headers (VK_CANCEL is 3...).
constexpr KeyRow kKeyTable[] = {
    {0x03, ztK_CANCEL, KeyRow_Direct, 0},
    {0x08, ztK_BACK, KeyRow_Direct, 0},
    {0x09, ztK_TAB, KeyRow_Direct, 0},
    {0x0c, ztK_CLEAR, KeyRow_Direct, 0},
    {0x0d, ztK_RETURN, KeyRow_Enter, ztK_KP_ENTER},
    {0x10, ztK_SHIFT, KeyRow_Direct, 0},
    {0x11, ztK_CONTROL, KeyRow_Direct, 0},
    {0x12, ztK_ALT, KeyRow_Direct, 0},
    {0x13, ztK_PAUSE, KeyRow_Direct, 0},
    {0x14, ztK_CAPITAL, KeyRow_Direct, 0},
    {0x1b, ztK_ESCAPE, KeyRow_Direct, 0},
    {0x20, ztK_SPACE, KeyRow_Direct, 0},
    {0x21, ztK_PAGEUP, KeyRow_CursorBlock, ztK_KP_PAGEUP},
    {0x22, ztK_PAGEDOWN, KeyRow_CursorBlock, ztK_KP_PAGEDOWN},
    {0x23, ztK_END, KeyRow_CursorBlock, ztK_KP_END},
    {0x24, ztK_HOME, KeyRow_CursorBlock, ztK_KP_HOME},
    {0x25, ztK_LEFT, KeyRow_CursorBlock, ztK_KP_LEFT},
    {0x26, ztK_UP, KeyRow_CursorBlock, ztK_KP_UP},
    {0x27, ztK_RIGHT, KeyRow_CursorBlock, ztK_KP_RIGHT},
    {0x28, ztK_DOWN, KeyRow_CursorBlock, ztK_KP_DOWN},
    {0x29, ztK_SELECT, KeyRow_Direct, 0},
    {0x2a, ztK_PRINT, KeyRow_Direct, 0},
    {0x2b, ztK_EXECUTE, KeyRow_Direct, 0},
    {0x2c, ztK_SNAPSHOT, KeyRow_Direct, 0},
    {0x2d, ztK_INSERT, KeyRow_CursorBlock, ztK_KP_INSERT},
    {0x2e, ztK_DELETE, KeyRow_CursorBlock, ztK_KP_DELETE},
    {0x2f, ztK_HELP, KeyRow_Direct, 0},
    {0x5b, ztK_WINDOWS_LEFT, KeyRow_Direct, 0},
    {0x5c, ztK_WINDOWS_RIGHT, KeyRow_Direct, 0},
    {0x5d, ztK_WINDOWS_MENU, KeyRow_Direct, 0},
    {0x6a, ztK_KP_MULTIPLY, KeyRow_Direct, 0},
    {0x6b, ztK_KP_ADD, KeyRow_Direct, 0},
    {0x6d, ztK_KP_SUBTRACT, KeyRow_Direct, 0},
    {0x6e, ztK_KP_DECIMAL, KeyRow_Direct, 0},
    {0x6f, ztK_KP_DIVIDE, KeyRow_Direct, 0},
    {0x90, ztK_NUM_LOCK, KeyRow_Direct, 0},
    {0x91, ztK_SCROLL_LOCK, KeyRow_Direct, 0},
};

// Runs of consecutive virtual keys with consecutive codes.
struct KeyRange
{
    int firstVk;
    int lastVk;
    int firstCode;
};

constexpr KeyRange kKeyRanges[] = {
    {0x60, 0x69, ztK_NUMPAD0}, // VK_NUMPAD0 to VK_NUMPAD9
    {0x70, 0x87, ztK_F1},      // VK_F1 to VK_F24
};
} // namespace

int ztKeyCodeFromVirtualKey(int vk, ztKeyOrigin origin)
{
    for (const KeyRow& row : kKeyTable)
    {
        if (row.vk != vk)
            continue;
        if (row.kind == KeyRow_CursorBlock && origin == ztKEY_ORIGIN_MAIN)
            return row.numPadCode;
        if (row.kind == KeyRow_Enter && origin == ztKEY_ORIGIN_EXTENDED)
            return row.numPadCode;
        return row.keyCode;
    }
    for (const KeyRange& range : kKeyRanges)
    {
        if (vk >= range.firstVk && vk <= range.lastVk)
            return range.firstCode + (vk - range.firstVk);
    }
    return 0;
}

int ztVirtualKeyFromKeyCode(int keyCode, bool* isExtended)
{
    if (isExtended)
        *isExtended = false;
    for (const KeyRow& row : kKeyTable)
    {
        if (row.keyCode == keyCode)
        {
            if (isExtended)
                *isExtended = row.kind == KeyRow_CursorBlock;
            return row.vk;
        }
        if (row.kind != KeyRow_Direct && row.numPadCode == keyCode)
        {
            // The numeric-pad Enter is the extended one of the two.
            if (isExtended)
                *isExtended = row.kind == KeyRow_Enter;
            return row.vk;
        }
    }
    for (const KeyRange& range : kKeyRanges)
    {
        const int count = range.lastVk - range.firstVk;
        if (keyCode >= range.firstCode && keyCode <= range.firstCode + count)
            return range.firstVk + (keyCode - range.firstCode);
    }
    return 0;
}
