#include "zt/control.h"

#include "zt/button.h"
#include "zt/checkbox.h"
#include "zt/choice.h"
#include "zt/combobox.h"
#include "zt/listbox.h"
#include "zt/radiobox.h"
#include "zt/radiobut.h"
#include "zt/slider.h"
#include "zt/statbox.h"
#include "zt/statline.h"
#include "zt/stattext.h"
#include "zt/textctrl.h"

const wchar_t ztControlNameStr[] = L"control";
const wchar_t ztButtonNameStr[] = L"button";
const wchar_t ztCheckBoxNameStr[] = L"check";
const wchar_t ztChoiceNameStr[] = L"choice";
const wchar_t ztComboBoxNameStr[] = L"comboBox";
const wchar_t ztListBoxNameStr[] = L"listBox";
const wchar_t ztRadioBoxNameStr[] = L"radioBox";
const wchar_t ztRadioButtonNameStr[] = L"radioButton";
const wchar_t ztSliderNameStr[] = L"slider";
const wchar_t ztStaticBoxNameStr[] = L"groupBox";
const wchar_t ztStaticLineNameStr[] = L"staticLine";
const wchar_t ztStaticTextNameStr[] = L"staticText";
const wchar_t ztTextCtrlNameStr[] = L"text";

ztIMPLEMENT_ABSTRACT_CLASS(ztControlBase, ztWindow)
ztIMPLEMENT_DYNAMIC_CLASS(ztTextUrlEvent, ztCommandEvent)

void ztControlBase::SetLabel(const ztString& label)
{
    m_labelOrig = label;
    ztWindow::SetLabel(label);
}

// "&Save && E&xit" becomes "Save & Exit"; a lone '&' at the very end is dropped.
ztString ztControlBase::RemoveMnemonics(const ztString& str)
{
    // "&&" stands for a literal '&'; any other '&' only marks the next
    // character as the mnemonic.
    ztString text;
    const size_t len = str.length();
    for (size_t i = 0; i < len; ++i)
    {
        const wchar_t ch = str[i];
        if (ch == L'&')
        {
            if (i + 1 < len && str[i + 1] == L'&')
            {
                text += L'&';
                // Skipping the second '&' keeps it from being read as a mark of its own.
                ++i;
            }
            continue;
        }
        text += ch;
    }
    return text;
}

ztString ztControlBase::EscapeMnemonics(const ztString& str)
{
    // "A&B" becomes "A&&B", which RemoveMnemonics turns back into "A&B".
    ztString text(str);
    text.Replace(L"&", L"&&");
    return text;
}

void ztControlBase::Command(ztCommandEvent& event)
{
    HandleWindowEvent(event);
}
