// ztImage colour work: grey, mono and disabled copies, replacement, hue
// rotation, the conversions between alpha, mask colours and masks, and the
// colour statistics (histogram, first unused colour, colour count).
#include "zt/image.h"

#include "zt/colour.h"

#include "common/image_data.h"

#include <cstdlib>
#include <cstring>

namespace
{

// A copy of the image with its own pixels, alpha and mask colour, for the
// conversions that repaint every pixel.
ztImage ConvertedCopy(const ztImage& source)
{
    ztImage image;
    // Creation fails when the size is refused or memory runs out. The copying is then skipped and
    // the invalid image returned, which is why the callers check IsOk again.
    if (ztImageCreateResult(image, source.GetWidth(), source.GetHeight(), source.HasAlpha()))
    {
        const ztImageRefData* from = ztImageData(source);
        // The const covers the record's own fields, not the bytes that m_data and m_alpha point
        // to, so the memcpy calls can still fill the new image through it.
        const ztImageRefData* to = ztImageData(image);
        std::memcpy(to->m_data, from->m_data, from->PixelCount() * 3);
        if (from->m_alpha)
            std::memcpy(to->m_alpha, from->m_alpha, from->PixelCount());
        ztImageCopyMask(source, image);
    }
    return image;
}

// Applies `convert` to every pixel that is not of the mask colour.
template <typename Convert> void ConvertUnmasked(ztImage& image, Convert convert)
{
    ztImageRefData* data = ztImageData(image);
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        // The flag is tested first because the mask bytes default to zero when no mask is set.
        // Without it, black pixels of an image without a mask would be skipped.
        if (data->m_hasMask && data->IsMaskColour(p))
            continue;
        convert(p, p + 1, p + 2);
    }
}

} // namespace

// Works on a separate copy, so this image keeps its pixels. ConvertedCopy brings over pixels,
// alpha and mask colour, then MakeGrey rewrites each unmasked pixel in place. The result is
// invalid when the source is invalid or the copy can't be made.
ztImage ztImage::ConvertToGreyscale(double weightR, double weightG, double weightB) const
{
    ztCHECK(IsOk(), ztImage());
    ztImage image = ConvertedCopy(*this);
    ztCHECK(image.IsOk(), image);
    ConvertUnmasked(image, [&](unsigned char* r, unsigned char* g, unsigned char* b)
                    { ztColourBase::MakeGrey(r, g, b, weightR, weightG, weightB); });
    return image;
}

ztImage ztImage::ConvertToGreyscale() const
{
    // These are the usual ITU-R BT.601 luma weights. They add up to 1, with green counting most
    // and blue least.
    return ConvertToGreyscale(0.299, 0.587, 0.114);
}

// Splits the pixels by an exact match with the given colour; a near miss counts as no match. The
// result is created without an alpha plane, even when the source has one.
ztImage ztImage::ConvertToMono(unsigned char r, unsigned char g, unsigned char b) const
{
    ztImage image;
    ztCHECK(IsOk(), image);
    ztCHECK(ztImageCreateResult(image, GetWidth(), GetHeight(), false), image);
    const ztImageRefData* from = ztImageData(*this);
    if (from->m_hasMask)
    {
        // The mask colour goes through the same match as the pixels, so that it follows what its
        // own pixels turn into. With a target of (255, 0, 0), a mask of (255, 0, 255) differs in
        // blue and becomes (0, 0, 0), while a mask of (255, 0, 0) becomes (255, 255, 255).
        const unsigned char on =
            from->m_maskRed == r && from->m_maskGreen == g && from->m_maskBlue == b ? 255 : 0;
        image.SetMaskColour(on, on, on);
    }
    const unsigned char* in = from->m_data;
    unsigned char* out = ztImageData(image)->m_data;
    const size_t pixels = from->PixelCount();
    for (size_t i = 0; i < pixels; ++i, in += 3, out += 3)
    {
        const bool on = in[0] == r && in[1] == g && in[2] == b;
        ztColourBase::MakeMono(out, out + 1, out + 2, on);
    }
    return image;
}

ztImage ztImage::ConvertToDisabled(unsigned char brightness) const
{
    ztCHECK(IsOk(), ztImage());
    ztImage image = ConvertedCopy(*this);
    ztCHECK(image.IsOk(), image);
    ConvertUnmasked(image, [&](unsigned char* r, unsigned char* g, unsigned char* b)
                    { ztColourBase::MakeDisabled(r, g, b, brightness); });
    return image;
}

void ztImage::Replace(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                      unsigned char g2, unsigned char b2)
{
    ztCHECK_RET(IsOk());
    // Must come before the record pointer is fetched: images can share a record, and this may give
    // the image one of its own. A pointer taken earlier could still lead to the shared pixels.
    AllocExclusive();
    ztImageRefData* data = ztImageData(*this);
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        if (p[0] == r1 && p[1] == g1 && p[2] == b1)
        {
            p[0] = r2;
            p[1] = g2;
            p[2] = b2;
        }
    }
}

void ztImage::RotateHue(double angle)
{
    // A zero angle returns here, before AllocExclusive, so a rotation that changes nothing doesn't
    // cost a private copy.
    ztCHECK_RET(IsOk() && angle != 0.0);
    ztCHECK_RET(angle >= -1.0 && angle <= 1.0);
    AllocExclusive();
    ztImageRefData* data = ztImageData(*this);
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        double h, s, v;
        ztImgRGBtoHSV(p[0], p[1], p[2], &h, &s, &v);
        // The angle is a fraction of a full turn, so 0.25 means 90 degrees. One correction is
        // enough for a hue in 0 to 1, since the angle is limited to one turn either way: 0.9 +
        // 0.25 = 1.15 wraps to 0.15, and 0.1 - 0.25 = -0.15 wraps to 0.85.
        h += angle;
        if (h > 1.0)
            h -= 1.0;
        else if (h < 0.0)
            h += 1.0;
        const ztImgRGB rgb = ztImgHSVtoRGB(h, s, v);
        p[0] = rgb.r;
        p[1] = rgb.g;
        p[2] = rgb.b;
    }
}

bool ztImage::ConvertColourToAlpha(unsigned char r, unsigned char g, unsigned char b)
{
    ztCHECK(IsOk(), false);
    SetAlpha();
    ztCHECK(HasAlpha(), false);
    ztImageRefData* data = ztImageData(*this);
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        // Only the red channel supplies the alpha, and it must be read before the next line
        // overwrites it. A pixel (200, 10, 10) ends with alpha 200 and the colour given by the
        // caller.
        data->m_alpha[i] = p[0];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
    return true;
}

bool ztImage::ConvertAlphaToMask(unsigned char threshold)
{
    ztCHECK(HasAlpha(), false);
    unsigned char r, g, b;
    // Picking a colour that no pixel has keeps the pixels above the threshold from turning into
    // masked ones. The overload that takes the colour from its caller makes no such check.
    if (!FindFirstUnusedColour(&r, &g, &b))
    {
        ztImageLogError(L"No unused colour in image being masked.");
        return false;
    }
    return ConvertAlphaToMask(r, g, b, threshold);
}

bool ztImage::ConvertAlphaToMask(unsigned char mr, unsigned char mg, unsigned char mb,
                                 unsigned char threshold)
{
    ztCHECK(HasAlpha(), false);
    SetMaskColour(mr, mg, mb);
    ztImageRefData* data = ztImageData(*this);
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        // The comparison is strict: with a threshold of 128, alpha 127 is masked and alpha 128
        // stays. A threshold of 0 masks nothing.
        if (data->m_alpha[i] < threshold)
        {
            p[0] = mr;
            p[1] = mg;
            p[2] = mb;
        }
    }
    // Dropped only after the loop, which still reads m_alpha.
    ClearAlpha();
    return true;
}

bool ztImage::SetMaskFromImage(const ztImage& mask, unsigned char mr, unsigned char mg,
                               unsigned char mb)
{
    ztCHECK(IsOk() && mask.IsOk(), false);
    if (mask.GetWidth() != GetWidth() || mask.GetHeight() != GetHeight())
    {
        ztImageLogError(L"Image and mask have different sizes.");
        return false;
    }
    unsigned char r, g, b;
    // The search runs on this image before any pixel is repainted, so the colour found can't match
    // a pixel that is meant to stay visible.
    if (!FindFirstUnusedColour(&r, &g, &b))
    {
        ztImageLogError(L"No unused colour in image being masked.");
        return false;
    }
    AllocExclusive();
    ztImageRefData* data = ztImageData(*this);
    const unsigned char* m = ztImageData(mask)->m_data;
    unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    for (size_t i = 0; i < pixels; ++i, p += 3, m += 3)
    {
        if (m[0] == mr && m[1] == mg && m[2] == mb)
        {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    SetMaskColour(r, g, b);
    return true;
}

// The return value tells whether the image already had a mask, not whether a colour was found:
// after a search it is false even on success. Null pointers are accepted and skipped.
bool ztImage::GetOrFindMaskColour(unsigned char* r, unsigned char* g, unsigned char* b) const
{
    ztCHECK(IsOk(), false);
    if (HasMask())
    {
        if (r)
            *r = GetMaskRed();
        if (g)
            *g = GetMaskGreen();
        if (b)
            *b = GetMaskBlue();
        return true;
    }
    FindFirstUnusedColour(r, g, b);
    return false;
}

unsigned long ztImage::ComputeHistogram(ztImageHistogram& histogram) const
{
    histogram.clear();
    ztCHECK(IsOk(), 0);
    const ztImageRefData* data = ztImageData(*this);
    const unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    unsigned long nextIndex = 0;
    for (size_t i = 0; i < pixels; ++i, p += 3)
    {
        ztImageHistogramEntry& entry = histogram[ztImageHistogram::MakeKey(p[0], p[1], p[2])];
        // A count of zero marks a colour met for the first time, so indices follow the order of
        // first appearance. For pixels A, B, A the entry for A has index 0 and value 2, and B has
        // index 1 and value 1.
        if (entry.value++ == 0)
            entry.index = nextIndex++;
    }
    return (unsigned long)histogram.size();
}

bool ztImageHistogram::FindFirstUnusedColour(unsigned char* r, unsigned char* g, unsigned char* b,
                                             unsigned char startR, unsigned char startG,
                                             unsigned char startB) const
{
    // The search runs upwards from the start colour and doesn't come back to the ones before it.
    // If (254, 0, 0) is taken, red reaches 255 and wraps, so (0, 1, 0) is tried next. The outputs
    // are written only on success. The counters are wider than a byte so that the increments can't
    // overflow.
    unsigned red = startR, green = startG, blue = startB;
    while (find(MakeKey((unsigned char)red, (unsigned char)green, (unsigned char)blue)) != end())
    {
        // Red counts fastest; a channel wraps before it reaches 255.
        if (++red >= 255)
        {
            red = 0;
            if (++green >= 255)
            {
                green = 0;
                if (++blue >= 255)
                {
                    ztImageLogError(L"No unused colour in image.");
                    return false;
                }
            }
        }
    }
    if (r)
        *r = (unsigned char)red;
    if (g)
        *g = (unsigned char)green;
    if (b)
        *b = (unsigned char)blue;
    return true;
}

bool ztImage::FindFirstUnusedColour(unsigned char* r, unsigned char* g, unsigned char* b,
                                    unsigned char startR, unsigned char startG,
                                    unsigned char startB) const
{
    ztImageHistogram histogram;
    ComputeHistogram(histogram);
    return histogram.FindFirstUnusedColour(r, g, b, startR, startG, startB);
}

unsigned long ztImage::CountColours(unsigned long stopAfter) const
{
    ztCHECK(IsOk(), 0);
    ztHashSet<std::uint32_t> seen(256);
    const ztImageRefData* data = ztImageData(*this);
    const unsigned char* p = data->m_data;
    const size_t pixels = data->PixelCount();
    unsigned long count = 0;
    // Counting stops one past the limit, so a result above stopAfter means "more than that many".
    // With stopAfter 256, an image of 1000 colours returns 257.
    for (size_t i = 0; i < pixels && count <= stopAfter; ++i, p += 3)
    {
        if (seen.insert(ztImageHistogram::MakeKey(p[0], p[1], p[2])).second)
            ++count;
    }
    return count;
}
