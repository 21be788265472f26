// ztColour: an RGBA colour with its text forms and channel arithmetic.
#ifndef ZT_COLOUR_H
#define ZT_COLOUR_H

#include "zt/defs.h"
#include "zt/object.h"
#include "zt/string.h"

#include <cstdint>

// Flags of GetAsString: which text forms may be produced.
enum
{
    ztCOLOUR_STRING_NAME = 1, // a database name, for opaque colours
    ztCOLOUR_STRING_CSS = 2,  // "rgb(r, g, b)" or "rgba(r, g, b, a)"
    ztCOLOUR_STRING_HTML = 4  // "#RRGGBB"
};

#define ztALPHA_TRANSPARENT 0
#define ztALPHA_OPAQUE 0xff

// The platform-independent half: parsing, formatting and the channel
// functions. Storage and the platform pixel value belong to ztColour. It
// takes run-time class information from ztObject but no shared data: a
// colour is small enough to copy.
class ZTDLLIMPEXP ztColourBase : public ztObject
{
    ztDECLARE_ABSTRACT_CLASS(ztColourBase);

public:
    typedef unsigned char ChannelType;

    virtual bool IsOk() const = 0;
    virtual ChannelType Red() const = 0;
    virtual ChannelType Green() const = 0;
    virtual ChannelType Blue() const = 0;
    virtual ChannelType Alpha() const = 0;

    void Set(ChannelType red, ChannelType green, ChannelType blue,
             ChannelType alpha = ztALPHA_OPAQUE)
    {
        InitRGBA(red, green, blue, alpha);
    }
    // 0xBBGGRR, the layout of a Win32 COLORREF.
    void Set(unsigned long rgb)
    {
        InitRGBA(static_cast<ChannelType>(rgb), static_cast<ChannelType>(rgb >> 8),
                 static_cast<ChannelType>(rgb >> 16), ztALPHA_OPAQUE);
    }

    // Parses "rgb(r, g, b)", "rgba(r, g, b, a)" (a from 0 to 1), "#RRGGBB"
    // or a colour database name. True when this text made a colour; on
    // failure the colour is unchanged.
    bool FromString(const ztString& text);
    bool Set(const ztString& text) { return FromString(text); }
    bool Set(const wchar_t* text) { return FromString(ztString(text)); }
    // The first form allowed by flags (ztCOLOUR_STRING_NAME, _CSS, _HTML)
    // that applies; empty when none does.
    ztString GetAsString(long flags = ztCOLOUR_STRING_NAME | ztCOLOUR_STRING_CSS) const;

    std::uint32_t GetRGB() const { return Red() | (Green() << 8) | (Blue() << 16); }
    std::uint32_t GetRGBA() const { return GetRGB() | (std::uint32_t(Alpha()) << 24); }
    void SetRGB(std::uint32_t rgb) { Set(rgb); }
    void SetRGBA(std::uint32_t rgba)
    {
        InitRGBA(static_cast<ChannelType>(rgba), static_cast<ChannelType>(rgba >> 8),
                 static_cast<ChannelType>(rgba >> 16), static_cast<ChannelType>(rgba >> 24));
    }

    // Channel functions: all work on 8-bit channels in place.
    static void MakeMono(ChannelType* r, ChannelType* g, ChannelType* b, bool on);
    static void MakeGrey(ChannelType* r, ChannelType* g, ChannelType* b);
    static void MakeGrey(ChannelType* r, ChannelType* g, ChannelType* b, double weightR,
                         double weightG, double weightB);
    static void MakeDisabled(ChannelType* r, ChannelType* g, ChannelType* b,
                             ChannelType brightness = 255);
    static ChannelType AlphaBlend(ChannelType fg, ChannelType bg, double alpha);
    // 100 keeps the colour, 0 gives black, 200 white.
    static void ChangeLightness(ChannelType* r, ChannelType* g, ChannelType* b, int ialpha);

protected:
    // Every way of setting a colour ends here.
    virtual void InitRGBA(ChannelType r, ChannelType g, ChannelType b, ChannelType a) = 0;
};

class ZTDLLIMPEXP ztColour : public ztColourBase
{
    ztDECLARE_DYNAMIC_CLASS(ztColour);

public:
    ztColour() { Init(); }
    ztColour(ChannelType red, ChannelType green, ChannelType blue,
             ChannelType alpha = ztALPHA_OPAQUE)
    {
        Init();
        InitRGBA(red, green, blue, alpha);
    }
    explicit ztColour(unsigned long rgb)
    {
        Init();
        Set(rgb);
    }
    // An invalid colour when the text is not one.
    ztColour(const ztString& text)
    {
        Init();
        FromString(text);
    }
    ztColour(const wchar_t* text)
    {
        Init();
        FromString(ztString(text));
    }

    using ztColourBase::Set;

    bool IsOk() const override { return m_isInit; }
    ChannelType Red() const override { return m_red; }
    ChannelType Green() const override { return m_green; }
    ChannelType Blue() const override { return m_blue; }
    ChannelType Alpha() const override { return m_alpha; }

    // The Win32 COLORREF of the colour, palette-relative (0x02bbggrr).
    std::uint32_t GetPixel() const { return m_pixel; }

    // A copy with ChangeLightness applied, always opaque.
    ztColour ChangeLightness(int ialpha) const;

    bool operator==(const ztColour& other) const;
    bool operator!=(const ztColour& other) const { return !(*this == other); }

protected:
    void Init();
    void InitRGBA(ChannelType r, ChannelType g, ChannelType b, ChannelType a) override;

private:
    std::uint32_t m_pixel;
    bool m_isInit;
    ChannelType m_red;
    ChannelType m_blue; // stored before green, as the platform layout has it
    ChannelType m_green;
    ChannelType m_alpha;
};

#endif // ZT_COLOUR_H
