#include "zt/slider.h"

#include "control_private.h"

#include <commctrl.h>

ztIMPLEMENT_DYNAMIC_CLASS(ztSlider, ztControl)

    namespace
{
    // The scroll event of each track-bar code up to TB_ENDTRACK; the thumb
    // codes depend on the drag state and are decided in MSWOnScroll.
    const ztEventType* ScrollEventOf(unsigned short code)
    {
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
        return code < sizeof(types) / sizeof(types[0]) ? types[code] : nullptr;
    }

    void EnsureTrackBarClass()
    {
        static bool s_registered = false;
        if (s_registered)
            return;
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_BAR_CLASSES};
        s_registered = ::InitCommonControlsEx(&init) != FALSE;
    }
} // namespace

ztSlider::ztSlider() : m_rangeMin(0), m_rangeMax(100), m_tickFreq(0), m_isDragging(false) {}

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
    m_rangeMin = minValue;
    m_rangeMax = maxValue;
    m_isDragging = false;
    if (!MSWCreateControl(TRACKBAR_CLASSW, ztString(), pos, size))
        return false;
    ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, minValue);
    ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, TRUE, maxValue);
    SetValue(value);
    return true;
}

unsigned long ztSlider::MSWGetStyle(long style, unsigned long* exStyle) const
{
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
    return HasFlag(ztSL_INVERSE) ? m_rangeMax + m_rangeMin - value : value;
}

int ztSlider::GetValue() const
{
    return ValueInvertOrNot(static_cast<int>(::SendMessageW(m_hWnd, TBM_GETPOS, 0, 0)));
}

void ztSlider::SetValue(int value)
{
    ::SendMessageW(m_hWnd, TBM_SETPOS, TRUE, ValueInvertOrNot(value));
}

void ztSlider::SetRange(int minValue, int maxValue)
{
    ztCHECK_RET(minValue <= maxValue);
    // The value is kept where it was, as far as the new range allows.
    const int value = GetValue();
    m_rangeMin = minValue;
    m_rangeMax = maxValue;
    ::SendMessageW(m_hWnd, TBM_SETRANGEMIN, FALSE, minValue);
    ::SendMessageW(m_hWnd, TBM_SETRANGEMAX, TRUE, maxValue);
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

    const int position = GetValue();
    if (position < m_rangeMin || position > m_rangeMax)
        return false;

    ztScrollEvent event(*type, GetId(), position,
                        HasFlag(ztSL_VERTICAL) ? ztVERTICAL : ztHORIZONTAL);
    event.SetEventObject(this);
    HandleWindowEvent(event);

    ztCommandEvent updated(ztEVT_COMMAND_SLIDER_UPDATED, GetId());
    updated.SetInt(position);
    updated.SetEventObject(this);
    return HandleWindowEvent(updated);
}

ztSize ztSlider::DoGetBestSize() const
{
    // The track's length, and the thumb's thickness with room for ticks.
    const int length = 100;
    const int thickness = ::GetSystemMetrics(SM_CYHSCROLL) + (HasFlag(ztSL_AUTOTICKS) ? 14 : 8);
    return HasFlag(ztSL_VERTICAL) ? ztSize(thickness, length) : ztSize(length, thickness);
}
