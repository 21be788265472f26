// The status bar on the native status-bar control: fields from widths,
// texts with their stacks.
#include "zt/statusbar.h"

#include "zt/toplevel.h"

#include <windows.h>
#include <commctrl.h>
#include "zt/msw/winundef.h"

#include <algorithm>
#include <vector>

ztIMPLEMENT_DYNAMIC_CLASS(ztStatusBar, ztControl);

const wchar_t ztStatusBarNameStr[] = L"statusBar";

// Starts with one proportional field holding an empty text, so the field list is never empty once
// the native control exists.
bool ztStatusBar::Create(ztWindow* parent, int id, long style, const ztString& name)
{
    if (!ztControl::Create(parent, id, ztDefaultPosition, ztDefaultSize, style, ztDefaultValidator,
                           name))
        return false;
    // The bar's own state (its texts) comes first: the native control
    // reflects it.
    m_fields.assign(1, Field{-1, {ztString()}});
    if (!MSWCreateControl(STATUSCLASSNAMEW, MSWGetStyle(style, nullptr), ztDefaultPosition,
                          ztDefaultSize, ztString(), 0))
        return false;
    // Sends the field set up above to the new control, both its width and its text.
    SetFieldsCount(1);
    return true;
}

unsigned long ztStatusBar::MSWGetStyle(long style, unsigned long* exStyle) const
{
    unsigned long msStyle = ztControl::MSWGetStyle(style & ~ztBORDER_MASK, exStyle) & ~WS_BORDER;
    if (exStyle)
        *exStyle &= ~static_cast<unsigned long>(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
    // The frame places the bar: the control must not move itself.
    msStyle |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    if (style & ztSTB_SIZEGRIP)
        msStyle |= SBARS_SIZEGRIP;
    if (style & ztSTB_SHOW_TIPS)
        msStyle |= SBARS_TOOLTIPS;
    return msStyle;
}

// Fields that remain keep their text stacks, while removed ones lose theirs. Widths are all reset:
// without an array each field becomes -1, an equal share.
void ztStatusBar::SetFieldsCount(int number, const int* widths)
{
    ztCHECK_RET(number > 0 && number <= 255); // the control's limit on parts
    m_fields.resize(static_cast<size_t>(number), Field{-1, {ztString()}});
    for (int i = 0; i < number; ++i)
        m_fields[static_cast<size_t>(i)].width = widths ? widths[i] : -1;
    // The parts must exist in the control before a text can be set on them.
    UpdateFieldWidths();
    for (int i = 0; i < number; ++i)
        UpdateFieldText(i);
}

void ztStatusBar::SetStatusWidths(int n, const int* widths)
{
    ztCHECK_RET(n == GetFieldsCount());
    for (int i = 0; i < n; ++i)
        m_fields[static_cast<size_t>(i)].width = widths ? widths[i] : -1;
    UpdateFieldWidths();
}

int ztStatusBar::GetStatusWidth(int field) const
{
    ztCHECK(field >= 0 && field < GetFieldsCount(), 0);
    return m_fields[static_cast<size_t>(field)].width;
}

// Replaces the top of the field's stack and leaves the texts below alone. After "Ready", a push of
// "Saving" and a set to "Saved", a pop brings back "Ready".
void ztStatusBar::SetStatusText(const ztString& text, int field)
{
    ztCHECK_RET(field >= 0 && field < GetFieldsCount());
    Field& f = m_fields[static_cast<size_t>(field)];
    if (f.texts.back() == text)
        return;
    f.texts.back() = text;
    UpdateFieldText(field);
}

ztString ztStatusBar::GetStatusText(int field) const
{
    ztCHECK(field >= 0 && field < GetFieldsCount(), ztString());
    return m_fields[static_cast<size_t>(field)].texts.back();
}

void ztStatusBar::PushStatusText(const ztString& text, int field)
{
    ztCHECK_RET(field >= 0 && field < GetFieldsCount());
    m_fields[static_cast<size_t>(field)].texts.push_back(text);
    UpdateFieldText(field);
}

// The bottom text can't be popped. Each stack therefore keeps at least one entry, which the calls
// to back() in the other methods depend on.
void ztStatusBar::PopStatusText(int field)
{
    ztCHECK_RET(field >= 0 && field < GetFieldsCount());
    std::vector<ztString>& texts = m_fields[static_cast<size_t>(field)].texts;
    ztCHECK_RET(texts.size() > 1); // nothing pushed
    texts.pop_back();
    UpdateFieldText(field);
}

// The rectangle is in the bar's client coordinates, and rect is left unchanged on failure.
bool ztStatusBar::GetFieldRect(int field, ztRect& rect) const
{
    ztCHECK(field >= 0 && field < GetFieldsCount() && m_hWnd, false);
    RECT rc;
    if (!::SendMessageW(m_hWnd, SB_GETRECT, static_cast<WPARAM>(field),
                        reinterpret_cast<LPARAM>(&rc)))
        return false;
    rect = ztRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    return true;
}

// Turns field widths into the right edges the control expects. A width of zero or more is in
// pixels, and a negative one is a weight.
void ztStatusBar::UpdateFieldWidths()
{
    if (!m_hWnd)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int total = client.right - client.left;

    // 1. Fixed widths take their pixels; 2. the rest is shared by weight.
    int fixed = 0, weights = 0;
    for (const Field& f : m_fields)
    {
        if (f.width >= 0)
            fixed += f.width;
        else
            weights += -f.width;
    }
    // When the fixed fields alone overfill the bar, the proportional ones shrink to nothing.
    const int rest = std::max(total - fixed, 0);
    std::vector<int> rights;
    int x = 0, shared = 0, weightSoFar = 0;
    for (const Field& f : m_fields)
    {
        if (f.width >= 0)
            x += f.width;
        else
        {
            // The remainder goes to later fields so that the total is exact.
            weightSoFar += -f.width;
            // Rounding the running total rather than each share loses no pixels. With a bar of 200
            // and widths 100, -1, -1, -1, the rest is 100 and upTo goes 33, 66, 100, so the shares
            // are 33, 33 and 34 and the edges 100, 133, 166 and 200.
            const int upTo = weights ? rest * weightSoFar / weights : 0;
            x += upTo - shared;
            shared = upTo;
        }
        rights.push_back(x);
    }
    // With fixed widths alone, the last field keeps its own edge instead.
    if (!rights.empty() && weights)
        rights.back() = -1; // the last field runs to the edge
    ::SendMessageW(m_hWnd, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

// Shows the top of the stack. Without a window nothing is sent, but the text stays stored in
// m_fields.
void ztStatusBar::UpdateFieldText(int field)
{
    if (!m_hWnd)
        return;
    const ztString& text = m_fields[static_cast<size_t>(field)].texts.back();
    ::SendMessageW(m_hWnd, SB_SETTEXTW, static_cast<WPARAM>(field),
                   reinterpret_cast<LPARAM>(text.wc_str()));
}

ztSize ztStatusBar::DoGetBestSize() const
{
    // A line of text, the control's borders and a little air.
    int borders[3] = {0, 0, 0};
    if (m_hWnd)
        ::SendMessageW(m_hWnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // The second border value is the vertical one, counted for top and bottom. A character height
    // of 16 and a border of 2 give 16 + 4 + 6 = 26, which a larger m_minHeight overrides.
    int height = GetCharHeight() + 2 * borders[1] + 6;
    if (m_minHeight > height)
        height = m_minHeight;
    return ztSize(GetSize().x, height);
}

// The move comes first because the field widths are computed from the new client area.
void ztStatusBar::DoMoveWindow(int x, int y, int width, int height)
{
    ztControl::DoMoveWindow(x, y, width, height);
    // Proportional fields follow the bar's width.
    UpdateFieldWidths();
}
