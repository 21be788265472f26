/*
 * Colour arithmetic on single channels, and the state of ztColour. The static functions change
 * channels in place through pointers or return a blended one. The ztColour members keep channels,
 * validity flag and packed pixel in step, and derive lighter or darker colours from copies.
 */
#include "zt/colour.h"

#include <cmath>

ztIMPLEMENT_ABSTRACT_CLASS(ztColourBase, ztObject)
ztIMPLEMENT_DYNAMIC_CLASS(ztColour, ztColourBase)

typedef ztColourBase::ChannelType Channel;

// Rounds and clamps into a channel; NaN gives 0 rather than undefined
// behaviour in the conversion.
static Channel ClampToChannel(double v)
{
    // Negated because comparisons with NaN are false: v <= 0.0 would let it through.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    // The cast drops the fraction, 127.9 becoming 127, so callers that want rounding add 0.5
    // first.
    return static_cast<Channel>(v);
}

void ztColourBase::MakeMono(Channel* r, Channel* g, Channel* b, bool on)
{
    *r = *g = *b = on ? 255 : 0;
}

// The integer weights sum to 1024, so white stays 255; pure red gives 255 * 306 >> 10 = 76.
void ztColourBase::MakeGrey(Channel* r, Channel* g, Channel* b)
{
    // 0.299, 0.587 and 0.114 in units of 1/1024.
    *r = *g = *b = static_cast<Channel>(((*r) * 306 + (*g) * 601 + (*b) * 117) >> 10);
}

void ztColourBase::MakeGrey(Channel* r, Channel* g, Channel* b, double weightR, double weightG,
                            double weightB)
{
    // Weights that sum above one would wrap around without the clamp.
    const double grey = (*r) * weightR + (*g) * weightG + (*b) * weightB;
    *r = *g = *b = ClampToChannel(std::floor(grey + 0.5));
}

// Keeps 40% of each channel's distance from brightness: 100 with brightness 200 becomes 160.
void ztColourBase::MakeDisabled(Channel* r, Channel* g, Channel* b, Channel brightness)
{
    *r = static_cast<Channel>(brightness + (*r - brightness) * 0.4);
    *g = static_cast<Channel>(brightness + (*g - brightness) * 0.4);
    *b = static_cast<Channel>(brightness + (*b - brightness) * 0.4);
}

Channel ztColourBase::AlphaBlend(Channel fg, Channel bg, double alpha)
{
    // Alpha 0 gives bg and 1 gives fg; fg 200 over bg 100 at 0.25 gives 125.
    return ClampToChannel(bg + (fg - bg) * alpha);
}

void ztColourBase::ChangeLightness(Channel* r, Channel* g, Channel* b, int ialpha)
{
    if (ialpha == 100)
        return;
    if (ialpha <= 0)
    {
        *r = *g = *b = 0;
        return;
    }
    if (ialpha >= 200)
    {
        *r = *g = *b = 255;
        return;
    }
    const double f = (ialpha - 100) / 100.0;
    Channel* channels[] = {r, g, b};
    for (Channel* c : channels)
    {
        // Above 100 the distance to white shrinks, below it the channel is scaled down: 100
        // becomes 177 at 150 and 50 at 50.
        const double v = ialpha > 100 ? 255.0 + (1.0 - f) * (*c - 255.0) : (1.0 + f) * (*c);
        *c = ClampToChannel(v);
    }
}

void ztColour::Init()
{
    m_pixel = 0;
    m_isInit = false;
    m_red = m_blue = m_green = m_alpha = 0;
}

// Red takes the low byte: 0x11, 0x22, 0x33 pack to 0x02332211. Alpha stays out of m_pixel.
void ztColour::InitRGBA(Channel r, Channel g, Channel b, Channel a)
{
    m_red = r;
    m_green = g;
    m_blue = b;
    m_alpha = a;
    m_isInit = true;
    // PALETTERGB: palette-relative, so 8-bit displays pick the nearest entry.
    m_pixel = 0x02000000u | r | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

ztColour ztColour::ChangeLightness(int ialpha) const
{
    Channel r = m_red, g = m_green, b = m_blue;
    ztColourBase::ChangeLightness(&r, &g, &b, ialpha);
    // The source's alpha is not carried over, even when ialpha is 100.
    return ztColour(r, g, b, ztALPHA_OPAQUE);
}

bool ztColour::operator==(const ztColour& other) const
{
    // Two uninitialised colours are equal whatever their channels hold.
    if (!m_isInit && !other.m_isInit)
        return true;
    return m_isInit == other.m_isInit && m_red == other.m_red && m_green == other.m_green &&
           m_blue == other.m_blue && m_alpha == other.m_alpha;
}
