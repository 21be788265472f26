#include "zt/accel.h"

namespace
{
struct ModifierName
{
    int flag;
    const wchar_t* text;
};

// The order in which modifiers are written.
const ModifierName modifierNames[] = {
    {ztACCEL_ALT, L"Alt+"},
    {ztACCEL_CTRL, L"Ctrl+"},
    {ztACCEL_SHIFT, L"Shift+"},
};
} // namespace

ztString ztAcceleratorEntry::ToString() const
{
    if (m_keyCode == 0)
        return ztString();

    ztString text;
    for (const ModifierName& modifier : modifierNames)
    {
        if (m_flags & modifier.flag)
            text += modifier.text;
    }

    // Printable keys are written as their character; there is no name table
    // for the other keys yet, so they are written as their decimal code.
    if (m_keyCode == L' ')
        text += L"Space";
    else if (m_keyCode > L' ' && m_keyCode < 0x7f)
        text += wchar_t(m_keyCode);
    else
        text += ztString::Format(L"%d", m_keyCode);
    return text;
}
