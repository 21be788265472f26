/*
 * Puts a native track bar on screen and, on request, static labels for the two ends and the
 * current value. The track bar holds the position; the class keeps the range, because an inverse
 * slider mirrors values in it on the way in and out. Creation runs in order: base control, window
 * class, range, native window, value, then labels. The labels are separate windows beside the
 * track, so moving, showing, enabling, changing font and destroying must each be repeated for
 * them. Native scroll codes arrive in MSWOnScroll and leave as a scroll event followed by an
 * update event.
 */
#include "zt/slider.h"

#include "control_private.h"
#include "mswmodule.h"
#include "zt/msw/gdiobject.h"

#include <commctrl.h>

#include <algorithm>

ztIMPLEMENT_DYNAMIC_CLASS(ztSlider, ztControl)

namespace
{
// The scroll event of each track-bar code up to TB_ENDTRACK; the thumb
// codes depend on the drag state and are decided in MSWOnScroll.
const ztEventType* ScrollEventOf(unsigned short code)
{
    // The code is the index, so the entries must stay in the numeric order of the TB_ codes, from
    // 0 for TB_LINEUP to 8 for TB_ENDTRACK. Addresses are stored, so an event type's value is read
    // only when the event is built.
    static const ztEventType* const types[] = {
        &static_cast<const ztEventType&>(ztEVT_SCROLL_LINEUP),     // TB_LINEUP
        &static_cast<const ztEventType&>(ztEVT_SCROLL_LINEDOWN),   // TB_LINEDOWN
        &static_cast<const ztEventType&>(ztEVT_SCROLL_PAGEUP),     // TB_PAGEUP
        &static_cast<const ztEventType&>(ztEVT_SCROLL_PAGEDOWN),   // TB_PAGEDOWN
        nullptr,                                                   // TB_THUMBPOSITION
        &static_cast<const ztEventType&>(ztEVT_SCROLL_THUMBTRACK), // TB_THUMBTRACK
        &static_cast<const ztEventType&>(ztEVT_SCROLL_TOP),        // TB_TOP
        &static_cast<const ztEventType&>(ztEVT_SCROLL_BOTTOM),     // TB_BOTTOM
        &static_cast<const ztEventType&>(ztEVT_SCROLL_CHANGED),    // TB_ENDTRACK
    };
    // A code of 9 or more is past the table and gives null, which MSWOnScroll takes as nothing to
    // report.
    return code < sizeof(types) / sizeof(types[0]) ? types[code] : nullptr;
}

void EnsureTrackBarClass()
{
    // The flag is set only when registration succeeds, so after a failure the next slider created
    // tries again.
    static bool s_registered = false;
    if (s_registered)
        return;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
    s_registered = ::InitCommonControlsEx(&init) != FALSE;
}
} // namespace

// The label handles start as null. Every later use tests for that, since moves and value changes
// can come before CreateLabels or on a slider without labels.
ztSlider::ztSlider()
    : m_rangeMin(0), m_rangeMax(100), m_tickFreq(0), m_isDragging(false), m_labels()
{
}

ztSlider::~ztSlider()
{
    // The labels are children of the slider's parent, not of the track bar, so destroying the
    // track bar's window would leave them on screen.
    for (HWND label : m_labels)
    {
        if (label)
            ::DestroyWindow(label);
    }
}

ztSlider::ztSlider(ztWindow* parent, int id, int value, int minValue, int maxValue,
                   const ztPoint& pos, const ztSize& size, long style, const ztValidator& validator,
                   const ztString& name)
    : ztSlider()
{
    Create(parent, id, value, minValue, maxValue, pos, size, style, validator, name);
}

bool ztSlider::Create(ztWindow* parent, int id, int value, int minValue, int maxValue,
                      const ztPoint& pos, const ztSize& size, long style,
                      const ztValidator& validator, const ztString& name)
{
    ztCHECK(minValue <= maxValue, false);
    // Horizontal unless asked otherwise.
    if (!(style & (ztSL_HORIZONTAL | ztSL_VERTICAL)))
        style |= ztSL_HORIZONTAL;
    if (!ztControl::Create(parent, id, pos, size, style, validator, name))
        return false;
    EnsureTrackBarClass();
    // The range is stored before SetValue runs, because ValueInvertOrNot needs both ends to mirror
    // the value for an inverse slider.
    m_rangeMin = minValue;
    m_rangeMax = maxValue;
    m_isDragging = false;
    if (!MSWCreateControl(TRACKBAR_CLASSW, ztString(), pos, size))
        return false;
    ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, minValue);
    ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, TRUE, maxValue);
    SetValue(value);
    if (HasFlag(ztSL_LABELS))
    {
        // Labels come after SetValue so that the value label starts with the real position. They
        // are created 1 by 1 pixel at the origin and get their place only in DoMoveWindow.
        CreateLabels();
        // The best size now includes the labels.
        InvalidateBestSize();
        SetInitialSize(size);
    }
    return true;
}

unsigned long ztSlider::MSWGetStyle(long style, unsigned long* exStyle) const
{
    // The generic border bits are replaced by "none" before the base class translates the style,
    // so the track bar gets no frame of its own from them.
    const long noBorder = (style & ~ztBORDER_MASK) | ztBORDER_NONE;
    unsigned long msStyle = ztControl::MSWGetStyle(noBorder, exStyle);
    msStyle |= (style & ztSL_VERTICAL) ? TBS_VERT : TBS_HORZ;
    if (style & ztSL_BOTH)
        msStyle |= TBS_BOTH;
    else if (style & ztSL_LEFT)
        msStyle |= TBS_LEFT;
    else if (style & ztSL_RIGHT)
        msStyle |= TBS_RIGHT;
    else if (style & ztSL_TOP)
        msStyle |= TBS_TOP;
    else if (style & ztSL_BOTTOM)
        msStyle |= TBS_BOTTOM;
    msStyle |= (style & ztSL_AUTOTICKS) ? TBS_AUTOTICKS : TBS_NOTICKS;
    if (style & ztSL_SELRANGE)
        msStyle |= TBS_ENABLESELRANGE;
    return msStyle;
}

int ztSlider::ValueInvertOrNot(int value) const
{
    // Mirrors the value within the range: with 10 to 50, 20 becomes 50 + 10 - 20 = 40. Applying it
    // twice gives the value back, so the same call serves for reading and for writing.
    return HasFlag(ztSL_INVERSE) ? m_rangeMax + m_rangeMin - value : value;
}

int ztSlider::GetValue() const
{
    return ValueInvertOrNot(static_cast<int>(::SendMessageW(m_hWnd, TBM_GETPOS, 0, 0)));
}

void ztSlider::SetValue(int value)
{
    ::SendMessageW(m_hWnd, TBM_SETPOS, TRUE, ValueInvertOrNot(value));
    // The label reads the position back from the control, so it shows the value the track bar
    // accepted, not one outside the range.
    UpdateValueLabel();
}

void ztSlider::SetRange(int minValue, int maxValue)
{
    ztCHECK_RET(minValue <= maxValue);
    // The value is kept where it was, as far as the new range allows.
    const int value = GetValue();
    // The old value must be read before these two change, since mirroring depends on them. An
    // inverse slider at 30 in 0 to 100 has the native position 70; with a new range of 0 to 50 the
    // value stays 30 and SetValue sends 50 + 0 - 30 = 20.
    m_rangeMin = minValue;
    m_rangeMax = maxValue;
    ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, minValue);
    ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, TRUE, maxValue);
    if (m_labels[MinLabel])
        ::SetWindowTextW(m_labels[MinLabel],
                         ztString::Format(L"%d", ValueInvertOrNot(minValue)).wc_str());
    if (m_labels[MaxLabel])
        ::SetWindowTextW(m_labels[MaxLabel],
                         ztString::Format(L"%d", ValueInvertOrNot(maxValue)).wc_str());
    SetValue(value < minValue ? minValue : value > maxValue ? maxValue : value);
}

void ztSlider::SetLineSize(int lineSize)
{
    ::SendMessageW(m_hWnd, TBM_SETLINESIZE, 0, lineSize);
}

int ztSlider::GetLineSize() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETLINESIZE, 0, 0));
}

void ztSlider::SetPageSize(int pageSize)
{
    ::SendMessageW(m_hWnd, TBM_SETPAGESIZE, 0, pageSize);
}

int ztSlider::GetPageSize() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETPAGESIZE, 0, 0));
}

void ztSlider::SetThumbLength(int length)
{
    ::SendMessageW(m_hWnd, TBM_SETTHUMBLENGTH, length, 0);
}

int ztSlider::GetThumbLength() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETTHUMBLENGTH, 0, 0));
}

void ztSlider::SetTickFreq(int freq)
{
    // A negative frequency is refused; it would turn into a huge unsigned number in the message's
    // WPARAM. The track bar heeds the frequency only when it has TBS_AUTOTICKS, which comes from
    // ztSL_AUTOTICKS.
    ztCHECK_RET(freq >= 0);
    m_tickFreq = freq;
    ::SendMessageW(m_hWnd, TBM_SETTICFREQ, freq, 0);
}

void ztSlider::SetSelection(int minPos, int maxPos)
{
    ::SendMessageW(m_hWnd, TBM_SETSEL, TRUE, MAKELPARAM(minPos, maxPos));
}

int ztSlider::GetSelStart() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETSELSTART, 0, 0));
}

int ztSlider::GetSelEnd() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, TBM_GETSELEND, 0, 0));
}

bool ztSlider::MSWOnScroll(int, unsigned short code, unsigned short, ztHWND)
{
    const ztEventType* type = nullptr;
    switch (code)
    {
    case TB_THUMBPOSITION:
        // The end of a drag is a release; a position set otherwise (the
        // keyboard, a click on the track) is a change.
        type = &static_cast<const ztEventType&>(m_isDragging ? ztEVT_SCROLL_THUMBRELEASE
                                                             : ztEVT_SCROLL_CHANGED);
        // Cleared here so that the next TB_THUMBPOSITION without a TB_THUMBTRACK before it counts
        // as a change, not as a release.
        m_isDragging = false;
        break;
    case TB_THUMBTRACK:
        m_isDragging = true;
        type = ScrollEventOf(code);
        break;
    default:
        type = ScrollEventOf(code);
        break;
    }
    if (!type)
        return false;

    // The position is asked from the control instead of taken from the 16-bit argument, which
    // keeps the full int range and has the inversion already applied.
    const int position = GetValue();
    if (position < m_rangeMin || position > m_rangeMax)
        return false;
    // The label is refreshed before the events go out, so handlers find it showing the same
    // position as the event.
    UpdateValueLabel();

    ztScrollEvent event(*type, GetId(), position,
                        HasFlag(ztSL_VERTICAL) ? ztVERTICAL : ztHORIZONTAL);
    event.SetEventObject(this);
    HandleWindowEvent(event);

    ztCommandEvent updated(ztEVT_COMMAND_SLIDER_UPDATED, GetId());
    updated.SetInt(position);
    updated.SetEventObject(this);
    // Only the update event decides the result; whether the scroll event was handled is not passed
    // on.
    return HandleWindowEvent(updated);
}

ztSize ztSlider::DoGetBestSize() const
{
    // The track's length, and the thumb's thickness with room for ticks.
    const int length = 100;
    const int thickness = ::GetSystemMetrics(SM_CYHSCROLL) + (HasFlag(ztSL_AUTOTICKS) ? 14 : 8);
    ztSize best = HasFlag(ztSL_VERTICAL) ? ztSize(thickness, length) : ztSize(length, thickness);

    // The end labels sit beyond the track's ends, the value label across.
    const ztSize label = GetLabelSize();
    // With labels of 20 by 16 and a thickness of 31, a horizontal slider with all three labels
    // asks for 100 + 2 * 20 = 140 by 31 + 16 = 47. DoMoveWindow takes the same amounts off again,
    // so the two must change together.
    const bool vertical = HasFlag(ztSL_VERTICAL);
    if (HasFlag(ztSL_MIN_MAX_LABELS))
    {
        if (vertical)
            best.y += 2 * label.y;
        else
            best.x += 2 * label.x;
    }
    if (HasFlag(ztSL_VALUE_LABEL))
    {
        if (vertical)
            best.x += label.x;
        else
            best.y += label.y;
    }
    return best;
}

// --- labels ------------------------------------------------------------------------------

void ztSlider::CreateLabels()
{
    // The labels follow the slider's visibility at creation; afterwards Show keeps them in step.
    const DWORD style = WS_CHILD | SS_CENTER | (IsShown() ? WS_VISIBLE : 0);
    const HFONT font = GetFont().IsOk() ? ztGetHFONT(GetFont()) : nullptr;
    for (int which = 0; which < LabelCount; ++which)
    {
        const bool wanted =
            which == ValueLabel ? HasFlag(ztSL_VALUE_LABEL) : HasFlag(ztSL_MIN_MAX_LABELS);
        if (!wanted)
            continue;
        // For an inverse slider the first label shows the maximum: with 0 to 100 it reads 100 and
        // the last one reads 0.
        const int shown = which == MinLabel   ? ValueInvertOrNot(m_rangeMin)
                          : which == MaxLabel ? ValueInvertOrNot(m_rangeMax)
                                              : GetValue();
        m_labels[which] =
            ::CreateWindowExW(0, L"STATIC", ztString::Format(L"%d", shown).wc_str(), style, 0, 0, 1,
                              1, MSWGetParent(), nullptr, ztMSWGetLibraryModule(), nullptr);
        if (m_labels[which] && font)
            ::SendMessageW(m_labels[which], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void ztSlider::UpdateValueLabel()
{
    if (m_labels[ValueLabel])
        ::SetWindowTextW(m_labels[ValueLabel], ztString::Format(L"%d", GetValue()).wc_str());
}

ztSize ztSlider::GetLabelSize() const
{
    if (!HasFlag(ztSL_LABELS))
        return ztSize(0, 0);
    const ztFont font = GetFont();
    HFONT hfont = font.IsOk() ? ztGetHFONT(font) : nullptr;
    // Measures the range ends, not the current value, so the track does not shift as the value
    // changes. All three labels share this size; the extra character width is padding.
    const SIZE low = ztMSWGetMultiLineTextExtent(hfont, ztString::Format(L"%d", m_rangeMin));
    const SIZE high = ztMSWGetMultiLineTextExtent(hfont, ztString::Format(L"%d", m_rangeMax));
    return ztSize(std::max(low.cx, high.cx) + GetCharWidth(), std::max(low.cy, high.cy));
}

void ztSlider::DoMoveWindow(int x, int y, int width, int height)
{
    if (!HasFlag(ztSL_LABELS))
    {
        ztControl::DoMoveWindow(x, y, width, height);
        return;
    }

    // The track takes what the labels leave: the end labels beyond its
    // ends, the value label on the side above (or to the left of) it.
    const ztSize label = GetLabelSize();
    const bool vertical = HasFlag(ztSL_VERTICAL);
    // Used as factors of 0 or 1, so a label kind that is switched off takes no room in the sums
    // below.
    const int ends = HasFlag(ztSL_MIN_MAX_LABELS) ? 1 : 0;
    const int across = HasFlag(ztSL_VALUE_LABEL) ? 1 : 0;
    int trackX = x, trackY = y, trackW = width, trackH = height;
    if (vertical)
    {
        trackX += across * label.x;
        trackW = std::max(1, trackW - across * label.x);
        trackY += ends * label.y;
        trackH = std::max(1, trackH - 2 * ends * label.y);
    }
    else
    {
        // For 200 by 40 at (0, 0) with labels of 20 by 16 and all kinds on, the track becomes 160
        // by 24 at (20, 16). The end labels go to x = 0 and x = 180, the value label to (20, 0).
        // The lower bound of 1 keeps the track's size positive when the window is smaller than its
        // labels.
        trackY += across * label.y;
        trackH = std::max(1, trackH - across * label.y);
        trackX += ends * label.x;
        trackW = std::max(1, trackW - 2 * ends * label.x);
    }
    ztControl::DoMoveWindow(trackX, trackY, trackW, trackH);

    // The labels show the ends' values (swapped for an inverse slider), so
    // the first label always sits at the start of the track.
    if (m_labels[MinLabel])
    {
        // Both end labels are created under the same flag, so testing the first one covers the
        // pair.
        if (vertical)
        {
            ::MoveWindow(m_labels[MinLabel], trackX, y, trackW, label.y, TRUE);
            ::MoveWindow(m_labels[MaxLabel], trackX, trackY + trackH, trackW, label.y, TRUE);
        }
        else
        {
            ::MoveWindow(m_labels[MinLabel], x, trackY, label.x, trackH, TRUE);
            ::MoveWindow(m_labels[MaxLabel], trackX + trackW, trackY, label.x, trackH, TRUE);
        }
    }
    if (m_labels[ValueLabel])
    {
        if (vertical)
            ::MoveWindow(m_labels[ValueLabel], x, trackY, label.x, trackH, TRUE);
        else
            ::MoveWindow(m_labels[ValueLabel], trackX, y, trackW, label.y, TRUE);
    }
}

bool ztSlider::Show(bool show)
{
    if (!ztControl::Show(show))
        return false;
    // Reached only when the base class reports success; otherwise the labels keep their state.
    // SW_SHOWNA shows them without activating them.
    for (HWND label : m_labels)
    {
        if (label)
            ::ShowWindow(label, show ? SW_SHOWNA : SW_HIDE);
    }
    return true;
}

bool ztSlider::SetFont(const ztFont& font)
{
    if (!ztControl::SetFont(font))
        return false;
    // The labels borrow the handle of the font the slider keeps.
    HFONT hfont = m_font.IsOk() ? ztGetHFONT(m_font) : nullptr;
    for (ztHWND label : m_labels)
    {
        if (label)
            ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(hfont), TRUE);
    }
    return true;
}

bool ztSlider::Enable(bool enable)
{
    if (!ztControl::Enable(enable))
        return false;
    for (HWND label : m_labels)
    {
        if (label)
            ::EnableWindow(label, enable);
    }
    return true;
}

bool ztSlider::ContainsHWND(ztHWND hwnd) const
{
    // Lets a label's handle be recognised as part of this slider although it is a separate window.
    // Empty slots are skipped, so a null handle never matches.
    for (HWND label : m_labels)
    {
        if (label && label == hwnd)
            return true;
    }
    return false;
}
