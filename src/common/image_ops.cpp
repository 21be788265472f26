// ztImage operations that make new geometry: resampling, shrinking,
// blurring, turning, rotating, mirroring, sub-images, pasting and padding.
#include "zt/image.h"

#include "common/image_data.h"

#include <cstring>

namespace
{

// Selects the kernel that Resample runs. The public Resample methods differ only in the value they
// pass, so the checks and the alpha handling stay in one place.
enum class Resampler
{
    Nearest,
    Box,
    Bilinear,
    Bicubic
};

// A new image of the given size holding `source` resampled; alpha follows
// the source (nearest neighbour leaves it out for masked sources).
ztImage Resample(const ztImage& source, int width, int height, Resampler how)
{
    ztImage result;
    const ztImageRefData* data = ztImageData(source);
    ztCHECK(source.IsOk(), result);
    // Decides both whether the result gets an alpha plane and whether the kernel sees the
    // source's. The mask colour isn't copied here; Scale does that once the pixels are ready.
    const bool alpha = data->m_alpha && !(how == Resampler::Nearest && data->m_hasMask);
    ztCHECK(ztImageCreateResult(result, width, height, alpha), result);

    ztImgSource from = data->Source();
    // Source and target must agree: with no alpha plane in the result, the kernel mustn't be given
    // one to read from.
    if (!alpha)
        from.alpha = nullptr;
    const ztImgTarget to = ztImageData(result)->Target();
    switch (how)
    {
    case Resampler::Nearest:
        ztImgResampleNearest(from, to);
        break;
    case Resampler::Box:
        ztImgResampleBox(from, to);
        break;
    case Resampler::Bilinear:
        ztImgResampleBilinear(from, to);
        break;
    case Resampler::Bicubic:
        ztImgResampleBicubic(from, to);
        break;
    }
    return result;
}

// A new image of the given size with the source's mask colour and, when
// the source has one, an alpha plane: the common start of the turns.
ztImage CreateLike(const ztImage& source, long long width, long long height)
{
    ztImage result;
    // On failure the result stays invalid and the mask is not copied; the callers check IsOk
    // before they use its record.
    if (ztImageCreateResult(result, width, height, source.HasAlpha()))
        ztImageCopyMask(source, result);
    return result;
}

// Sets a hot-spot option of a turned image when the source had the option
// it derives from.
void CarryHotSpot(ztImage& to, const wchar_t* name, bool present, long long value)
{
    // The caller works out the value even if the option is missing, so the flag is what keeps a
    // meaningless hot spot out of the result.
    if (present)
        to.SetOption(name, int(value));
}

} // namespace

ztImage ztImage::Scale(int width, int height, ztImageResizeQuality quality) const
{
    ztImage image;
    ztCHECK(IsOk() && width > 0 && height > 0, image);
    const int oldWidth = GetWidth(), oldHeight = GetHeight();
    // For an unchanged size the image itself is returned, without resampling and so without loss.
    if (width == oldWidth && height == oldHeight)
        return *this;

    switch (quality)
    {
    case ztIMAGE_QUALITY_NEAREST:
        // When both sides divide evenly, whole blocks can be reduced instead: 100 x 60 to 25 x 20
        // becomes ShrinkBy(4, 3). This returns at once because ShrinkBy carries the mask colour
        // and hot spot over itself.
        if (oldWidth % width == 0 && width <= oldWidth && oldHeight % height == 0 &&
            height <= oldHeight)
            return ShrinkBy(oldWidth / width, oldHeight / height);
        image = ResampleNearest(width, height);
        break;
    case ztIMAGE_QUALITY_HIGH:
        // Averaging is used only if both sides get smaller. From 800 x 600, a target of 400 x 300
        // uses the box kernel, while 400 x 700 or 400 x 600 uses the bicubic one.
        image = width < oldWidth && height < oldHeight ? ResampleBox(width, height)
                                                       : ResampleBicubic(width, height);
        break;
    case ztIMAGE_QUALITY_BICUBIC:
        image = ResampleBicubic(width, height);
        break;
    case ztIMAGE_QUALITY_BOX_AVERAGE:
        image = ResampleBox(width, height);
        break;
    default:
        return image;
    }
    ztCHECK(image.IsOk(), image);

    // The resampling methods leave the mask colour out, so it is added here for the qualities that
    // come this far.
    ztImageCopyMask(*this, image);
    if (HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X))
        image.SetOption(
            ztIMAGE_OPTION_CUR_HOTSPOT_X,
            int((long long)width * GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X) / oldWidth));
    if (HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y))
        image.SetOption(
            ztIMAGE_OPTION_CUR_HOTSPOT_Y,
            int((long long)height * GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y) / oldHeight));
    return image;
}

ztImage ztImage::ResampleNearest(int width, int height) const
{
    return Resample(*this, width, height, Resampler::Nearest);
}

ztImage ztImage::ResampleBox(int width, int height) const
{
    return Resample(*this, width, height, Resampler::Box);
}

ztImage ztImage::ResampleBilinear(int width, int height) const
{
    return Resample(*this, width, height, Resampler::Bilinear);
}

ztImage ztImage::ResampleBicubic(int width, int height) const
{
    return Resample(*this, width, height, Resampler::Bicubic);
}

// Turns each block of xFactor by yFactor pixels into one. Sizes are divided as integers, so a
// remainder is dropped: a width of 10 with a factor of 3 gives 3. A factor larger than the image
// leads to a size of 0, which is passed on to ztImageCreateResult.
ztImage ztImage::ShrinkBy(int xFactor, int yFactor) const
{
    ztImage image;
    ztCHECK(IsOk() && xFactor >= 1 && yFactor >= 1, image);
    if (xFactor == 1 && yFactor == 1)
        return *this;

    const ztImageRefData* data = ztImageData(*this);
    // A masked source gives a result without alpha; its mask colour is handed to the kernel and
    // set on the result instead.
    const bool alpha = !data->m_hasMask && data->m_alpha;
    ztCHECK(ztImageCreateResult(image, data->m_width / xFactor, data->m_height / yFactor, alpha),
            image);
    const ztImgRGB mask{data->m_maskRed, data->m_maskGreen, data->m_maskBlue};
    ztImgShrinkBy(data->Source(), ztImageData(image)->Target(), xFactor, yFactor,
                  data->m_hasMask ? &mask : nullptr);
    ztImageCopyMask(*this, image);

    if (HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X))
        image.SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_X,
                        GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X) / xFactor);
    if (HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y))
        image.SetOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y,
                        GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y) / yFactor);
    return image;
}

ztImage ztImage::Blur(int radius) const
{
    // Runs the blur as two passes, the second on the result of the first, which costs far less
    // than visiting a full square around each pixel. If the first pass fails, the second gets an
    // invalid image and fails its own check.
    return BlurHorizontal(radius).BlurVertical(radius);
}

ztImage ztImage::BlurHorizontal(int radius) const
{
    ztCHECK(IsOk() && radius >= 0, ztImage());
    // The pass writes to a new image, because neighbouring pixels still need the unblurred values
    // of the source.
    ztImage image = CreateLike(*this, GetWidth(), GetHeight());
    ztCHECK(image.IsOk(), image);
    ztImgBlurHorizontal(ztImageData(*this)->Source(), ztImageData(image)->Target(), radius);
    return image;
}

ztImage ztImage::BlurVertical(int radius) const
{
    ztCHECK(IsOk() && radius >= 0, ztImage());
    ztImage image = CreateLike(*this, GetWidth(), GetHeight());
    ztCHECK(image.IsOk(), image);
    ztImgBlurVertical(ztImageData(*this)->Source(), ztImageData(image)->Target(), radius);
    return image;
}

ztImage ztImage::Rotate(double angle, const ztPoint& centre, bool interpolating,
                        ztPoint* offsetAfterRotation) const
{
    ztImage image;
    ztCHECK(IsOk(), image);
    ztImgRotation rotation;
    // Works out the size of the turned image first, since the result has to be created before
    // ztImgRotate can fill it. The same rotation record goes to both calls, so size and pixels are
    // based on the same geometry.
    ztCHECK(ztImgRotateBounds(GetWidth(), GetHeight(), angle, centre.x, centre.y, &rotation),
            image);
    image = CreateLike(*this, rotation.width, rotation.height);
    ztCHECK(image.IsOk(), image);
    // The offset is optional and is written only once the result exists; after a failure the
    // caller's point is unchanged.
    if (offsetAfterRotation)
        *offsetAfterRotation = ztPoint(int(rotation.x1), int(rotation.y1));

    const ztImageRefData* data = ztImageData(*this);
    // The colour for parts of the result that the source doesn't cover. With a mask it is the mask
    // colour, which CreateLike has given the result too, so these corners count as masked;
    // otherwise they are black.
    const ztImgRGB blank = data->m_hasMask
                               ? ztImgRGB{data->m_maskRed, data->m_maskGreen, data->m_maskBlue}
                               : ztImgRGB{0, 0, 0};
    ztImgRotate(data->Source(), ztImageData(image)->Target(), rotation, interpolating, blank);
    return image;
}

ztImage ztImage::Rotate90(bool clockwise) const
{
    ztCHECK(IsOk(), ztImage());
    const int width = GetWidth(), height = GetHeight();
    // Width and height change places, as a quarter turn requires.
    ztImage image = CreateLike(*this, height, width);
    ztCHECK(image.IsOk(), image);
    ztImgRotate90(ztImageData(*this)->Source(), ztImageData(image)->Target(), clockwise);

    const bool hasX = HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X);
    const bool hasY = HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y);
    // Held in long long so that the subtractions below can't overflow, whatever value the option
    // holds.
    const long long hotX = GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X);
    const long long hotY = GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y);
    if (clockwise)
    {
        // Clockwise, the old bottom row becomes the left column, so x comes from the old y and y
        // from the old x. In an image 10 wide and 6 high, a hot spot at (2, 1) moves to (6 - 1 -
        // 1, 2) = (4, 2). Each new coordinate therefore depends on the presence of the other old
        // one.
        CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_X, hasY, height - 1 - hotY);
        CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_Y, hasX, hotX);
    }
    else
    {
        // The opposite turn: the same hot spot at (2, 1) in a 10 x 6 image moves to (1, 10 - 1 -
        // 2) = (1, 7).
        CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_X, hasY, hotY);
        CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_Y, hasX, width - 1 - hotX);
    }
    return image;
}

ztImage ztImage::Rotate180() const
{
    ztCHECK(IsOk(), ztImage());
    const int width = GetWidth(), height = GetHeight();
    ztImage image = CreateLike(*this, width, height);
    ztCHECK(image.IsOk(), image);
    ztImgRotate180(ztImageData(*this)->Source(), ztImageData(image)->Target());
    // Both coordinates are counted from the far edge, so at a width of 10 an x of 2 becomes 7. The
    // LL constant makes the subtraction run in long long.
    CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_X, HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_X),
                 width - 1LL - GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_X));
    CarryHotSpot(image, ztIMAGE_OPTION_CUR_HOTSPOT_Y, HasOption(ztIMAGE_OPTION_CUR_HOTSPOT_Y),
                 height - 1LL - GetOptionInt(ztIMAGE_OPTION_CUR_HOTSPOT_Y));
    return image;
}

ztImage ztImage::Mirror(bool horizontally) const
{
    ztCHECK(IsOk(), ztImage());
    ztImage image = CreateLike(*this, GetWidth(), GetHeight());
    ztCHECK(image.IsOk(), image);
    ztImgMirror(ztImageData(*this)->Source(), ztImageData(image)->Target(), horizontally);
    return image;
}

ztImage ztImage::GetSubImage(const ztRect& rect) const
{
    ztImage image;
    ztCHECK(IsOk(), image);
    const int width = GetWidth(), height = GetHeight();
    // The rectangle must lie wholly inside; it isn't clipped. In a 100 pixel wide image, x = 90
    // with width 10 just fits and width 11 is refused. The sums use long long so that huge values
    // can't wrap round and pass.
    ztCHECK(rect.x >= 0 && rect.y >= 0 && (long long)rect.x + rect.width <= width &&
                (long long)rect.y + rect.height <= height,
            image);
    image = CreateLike(*this, rect.width, rect.height);
    ztCHECK(image.IsOk(), image);

    const ztImageRefData* from = ztImageData(*this);
    const ztImageRefData* to = ztImageData(image);
    for (int j = 0; j < rect.height; ++j)
    {
        // Both offsets count pixels, so they serve the alpha plane directly and the colour data
        // after multiplying by 3. With a width of 100 and a rectangle at (10, 5), row 2 starts at
        // 7 * 100 + 10 = 710.
        const size_t src = size_t(rect.y + j) * size_t(width) + size_t(rect.x);
        const size_t dst = size_t(j) * size_t(rect.width);
        std::memcpy(to->m_data + dst * 3, from->m_data + src * 3, size_t(rect.width) * 3);
        if (from->m_alpha)
            std::memcpy(to->m_alpha + dst, from->m_alpha + src, size_t(rect.width));
    }
    return image;
}

void ztImage::Paste(const ztImage& pasted, int x, int y)
{
    ztCHECK_RET(IsOk() && pasted.IsOk());
    // Pasting an image into itself reads from a snapshot, so that rows
    // already written are not read again.
    const ztImage image = pasted.GetRefData() == m_refData ? pasted.Copy() : pasted;

    // The part of the source that lands inside this image, in source
    // coordinates (first column and row) and size.
    long long srcX = 0, srcY = 0;
    long long width = image.GetWidth(), height = image.GetHeight();
    // A negative position cuts off the left part of the source: 50 columns pasted at x = -20 start
    // at source column 20 with 30 left, and land at column 0.
    if (x < 0)
    {
        srcX = -(long long)x;
        width += x;
    }
    if (y < 0)
    {
        srcY = -(long long)y;
        height += y;
    }
    const long long dstX = x + srcX, dstY = y + srcY;
    // Cuts what would pass the right edge: 50 columns at x = 80 in a 100 pixel wide image are
    // reduced to 20. A paste wholly outside gives a width or height of zero or less.
    if (dstX + width > GetWidth())
        width = GetWidth() - dstX;
    if (dstY + height > GetHeight())
        height = GetHeight() - dstY;
    // Stands before AllocExclusive, so a paste that misses the image doesn't cost a private copy.
    ztCHECK_RET(width > 0 && height > 0);

    AllocExclusive();
    const ztImageRefData* from = ztImageData(image);
    ztImageRefData* to = ztImageData(*this);
    auto srcIndex = [&](long long j)
    { return size_t(srcY + j) * size_t(from->m_width) + size_t(srcX); };
    auto dstIndex = [&](long long j)
    { return size_t(dstY + j) * size_t(to->m_width) + size_t(dstX); };

    const bool sameMask = from->m_hasMask && to->m_hasMask && from->m_maskRed == to->m_maskRed &&
                          from->m_maskGreen == to->m_maskGreen &&
                          from->m_maskBlue == to->m_maskBlue;
    // Rows can be copied whole if the source has no mask, or if both masks are the same colour,
    // since masked pixels then stay masked in this image.
    if (!from->m_hasMask || sameMask)
    {
        for (long long j = 0; j < height; ++j)
            std::memcpy(to->m_data + dstIndex(j) * 3, from->m_data + srcIndex(j) * 3,
                        size_t(width) * 3);
    }

    if (from->m_alpha)
    {
        if (!to->m_alpha)
        {
            InitAlpha();
            // Fetched again because InitAlpha works on the image, not on this pointer. The alpha
            // plane is tested once more below in case it could not be created.
            to = ztImageData(*this);
        }
        if (to->m_alpha)
        {
            for (long long j = 0; j < height; ++j)
                std::memcpy(to->m_alpha + dstIndex(j), from->m_alpha + srcIndex(j), size_t(width));
        }
    }

    // Without a mask here, the source's mask colour would show up as ordinary paint. Copying pixel
    // by pixel leaves the old pixels visible where the source is masked.
    if (!to->m_hasMask && from->m_hasMask)
    {
        for (long long j = 0; j < height; ++j)
        {
            const unsigned char* in = from->m_data + srcIndex(j) * 3;
            unsigned char* out = to->m_data + dstIndex(j) * 3;
            for (long long i = 0; i < width; ++i, in += 3, out += 3)
            {
                if (!from->IsMaskColour(in))
                    std::memcpy(out, in, 3);
            }
        }
    }
}

ztImage ztImage::Size(const ztSize& size, const ztPoint& pos, int r, int g, int b) const
{
    ztImage image;
    ztCHECK(IsOk(), image);
    ztCHECK(ztImageCreateResult(image, size.x, size.y, false), image);

    unsigned char fillR, fillG, fillB;
    // Only -1 in all three channels asks for a mask colour: the image's own, or else an unused
    // one. The result is then masked in that colour, so the added border counts as transparent.
    // Other values are cut to bytes and give a plain border without a mask.
    if (r == -1 && g == -1 && b == -1)
    {
        GetOrFindMaskColour(&fillR, &fillG, &fillB);
        image.SetMaskColour(fillR, fillG, fillB);
    }
    else
    {
        fillR = (unsigned char)r;
        fillG = (unsigned char)g;
        fillB = (unsigned char)b;
    }
    image.SetRGB(ztRect(), fillR, fillG, fillB);
    // Paste clips to the new size, which keeps exactly the part of this
    // image that falls inside after the shift.
    image.Paste(*this, pos.x, pos.y);
    return image;
}
