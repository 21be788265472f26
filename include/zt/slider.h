// Sliders: a thumb moved along a track to pick a value in a range.
#ifndef ZT_SLIDER_H
#define ZT_SLIDER_H

#include "zt/control.h"

enum
{
    ztSL_HORIZONTAL = ztHORIZONTAL,
    ztSL_VERTICAL = ztVERTICAL,
    ztSL_TICKS = 0x0010,
    ztSL_AUTOTICKS = ztSL_TICKS,
    ztSL_LEFT = 0x0040,
    ztSL_TOP = 0x0080,
    ztSL_RIGHT = 0x0100,
    ztSL_BOTTOM = 0x0200,
    ztSL_BOTH = 0x0400,
    ztSL_SELRANGE = 0x0800,
    // The minimum at the right (or bottom) end.
    ztSL_INVERSE = 0x1000,
    // Labels showing the range's ends, and the current value.
    ztSL_MIN_MAX_LABELS = 0x2000,
    ztSL_VALUE_LABEL = 0x4000,
    ztSL_LABELS = ztSL_MIN_MAX_LABELS | ztSL_VALUE_LABEL
};

extern ZTDLLIMPEXP const wchar_t ztSliderNameStr[];

class ZTDLLIMPEXP ztSlider : public ztControl
{
    ztDECLARE_DYNAMIC_CLASS_NO_COPY(ztSlider);

public:
    ztSlider();
    ztSlider(ztWindow* parent, int id, int value, int minValue, int maxValue,
             const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
             long style = ztSL_HORIZONTAL, const ztValidator& validator = ztDefaultValidator,
             const ztString& name = ztSliderNameStr);
    ~ztSlider() override;

    bool Create(ztWindow* parent, int id, int value, int minValue, int maxValue,
                const ztPoint& pos = ztDefaultPosition, const ztSize& size = ztDefaultSize,
                long style = ztSL_HORIZONTAL, const ztValidator& validator = ztDefaultValidator,
                const ztString& name = ztSliderNameStr);

    int GetValue() const;
    void SetValue(int value);
    void SetRange(int minValue, int maxValue);
    int GetMin() const { return m_rangeMin; }
    int GetMax() const { return m_rangeMax; }
    void SetLineSize(int lineSize);
    int GetLineSize() const;
    void SetPageSize(int pageSize);
    int GetPageSize() const;
    void SetThumbLength(int length);
    int GetThumbLength() const;
    void SetTickFreq(int freq);
    int GetTickFreq() const { return m_tickFreq; }
    void SetSelection(int minPos, int maxPos);
    int GetSelStart() const;
    int GetSelEnd() const;

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;
    // The labels take the slider's font.
    bool SetFont(const ztFont& font) override;
    bool ContainsHWND(ztHWND hwnd) const override;

    unsigned long MSWGetStyle(long style, unsigned long* exStyle) const override;
    bool MSWOnScroll(int orientation, unsigned short code, unsigned short pos,
                     ztHWND control) override;

protected:
    ztSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;

private:
    // The labels, native siblings of the track bar (null when not asked
    // for).
    enum Label
    {
        MinLabel,
        MaxLabel,
        ValueLabel,
        LabelCount
    };
    void CreateLabels();
    void UpdateValueLabel();
    // The size of the widest number the labels show.
    ztSize GetLabelSize() const;

    // The value for a native position, and back (inverse sliders count from
    // the other end).
    int ValueInvertOrNot(int value) const;

    int m_rangeMin;
    int m_rangeMax;
    int m_tickFreq;
    // A drag of the thumb is under way (track notifications arrived).
    bool m_isDragging;
    ztHWND m_labels[LabelCount];
};

#endif // ZT_SLIDER_H
