// ztImage: the platform-independent in-memory picture (24-bit RGB with an
// optional alpha plane, a mask colour and named options), shared by
// reference counting with copy on write, and its pixel operations.
#ifndef ZT_IMAGE_H
#define ZT_IMAGE_H

#include "zt/defs.h"
#include "zt/gdicmn.h"
#include "zt/hashmap.h"
#include "zt/object.h"
#include "zt/palette.h"
#include "zt/string.h"

#include <cstdint>
#include <vector>

class ztImageHandler;
class ztInputStream;
class ztOutputStream;

// File formats, as the handler registry and the load and save operations
// name them.
enum ztBitmapType
{
    ztBITMAP_TYPE_INVALID = 0,
    ztBITMAP_TYPE_BMP = 1,
    ztBITMAP_TYPE_BMP_RESOURCE = 2,
    ztBITMAP_TYPE_ICO = 3,
    ztBITMAP_TYPE_ICO_RESOURCE = 4,
    ztBITMAP_TYPE_CUR = 5,
    ztBITMAP_TYPE_XPM = 9,
    ztBITMAP_TYPE_TIFF = 11,
    ztBITMAP_TYPE_GIF = 13,
    ztBITMAP_TYPE_PNG = 15,
    ztBITMAP_TYPE_JPEG = 17,
    ztBITMAP_TYPE_PNM = 19,
    ztBITMAP_TYPE_PCX = 21,
    ztBITMAP_TYPE_ANI = 27,
    ztBITMAP_TYPE_IFF = 28,
    ztBITMAP_TYPE_TGA = 29,
    ztBITMAP_TYPE_ANY = 50
};

// The algorithm Scale uses.
enum ztImageResizeQuality
{
    ztIMAGE_QUALITY_NEAREST = 0, // integer shrink when exact, else nearest neighbour
    ztIMAGE_QUALITY_HIGH = 1,    // box average when shrinking both ways, else bicubic
    ztIMAGE_QUALITY_BICUBIC = 2,
    ztIMAGE_QUALITY_BOX_AVERAGE = 3
};

// Option names shared across the image code.
#define ztIMAGE_OPTION_FILENAME L"FileName"
#define ztIMAGE_OPTION_CUR_HOTSPOT_X L"HotSpotX"
#define ztIMAGE_OPTION_CUR_HOTSPOT_Y L"HotSpotY"
#define ztIMAGE_OPTION_MAX_WIDTH L"MaxWidth"
#define ztIMAGE_OPTION_MAX_HEIGHT L"MaxHeight"
#define ztIMAGE_OPTION_ORIGINAL_WIDTH L"OriginalWidth"
#define ztIMAGE_OPTION_ORIGINAL_HEIGHT L"OriginalHeight"

// One colour of a histogram: the order in which it was first met, from 0,
// and the number of its pixels.
class ZTDLLIMPEXP ztImageHistogramEntry
{
public:
    ztImageHistogramEntry() : index(0), value(0) {}

    unsigned long index;
    unsigned long value;
};

// Colour key (red << 16 | green << 8 | blue) to its histogram entry.
// Starts with the first prime above 256 buckets and grows with the map's
// usual 85% rule.
class ztImageHistogram : public ztHashMap<std::uint32_t, ztImageHistogramEntry>
{
public:
    ztImageHistogram() : ztHashMap<std::uint32_t, ztImageHistogramEntry>(256) {}

    static std::uint32_t MakeKey(unsigned char r, unsigned char g, unsigned char b)
    {
        return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }

    // The first colour from (startR, startG, startB) that no pixel uses,
    // counting red fastest; 255 is never proposed for a channel.
    ZTDLLIMPEXP bool FindFirstUnusedColour(unsigned char* r, unsigned char* g, unsigned char* b,
                                           unsigned char startR = 1, unsigned char startG = 0,
                                           unsigned char startB = 0) const;
};

class ZTDLLIMPEXP ztImage : public ztObject
{
public:
    class ZTDLLIMPEXP RGBValue
    {
    public:
        RGBValue(unsigned char r = 0, unsigned char g = 0, unsigned char b = 0)
            : red(r), green(g), blue(b)
        {
        }
        unsigned char red;
        unsigned char green;
        unsigned char blue;
    };

    class ZTDLLIMPEXP HSVValue
    {
    public:
        HSVValue(double h = 0.0, double s = 0.0, double v = 0.0) : hue(h), saturation(s), value(v)
        {
        }
        double hue;
        double saturation;
        double value;
    };

    // The largest image accepted by creation, loading and every operation
    // that makes a new image, in pixels (2^28).
    static const size_t MaxPixels;

    ztImage() {}
    ztImage(int width, int height, bool clear = true);
    explicit ztImage(const ztSize& size, bool clear = true);
    ztImage(int width, int height, unsigned char* data, bool staticData = false);
    ztImage(int width, int height, unsigned char* data, unsigned char* alpha,
            bool staticData = false);
    ztImage(const ztString& name, ztBitmapType type = ztBITMAP_TYPE_ANY, int index = -1);

    // Creation and access. Sizes below 1 and images above MaxPixels are
    // refused; adopted buffers (malloc'd unless static) become the image's
    // only on success.
    bool Create(int width, int height, bool clear = true);
    bool Create(const ztSize& size, bool clear = true)
    {
        return Create(size.GetWidth(), size.GetHeight(), clear);
    }
    bool Create(int width, int height, unsigned char* data, bool staticData = false);
    bool Create(int width, int height, unsigned char* data, unsigned char* alpha,
                bool staticData = false);
    void Destroy() { UnRef(); }
    void Clear(unsigned char value = 0);

    ztImage Copy() const;

    bool IsOk() const;
    int GetWidth() const;
    int GetHeight() const;
    ztSize GetSize() const { return ztSize(GetWidth(), GetHeight()); }
    ztBitmapType GetType() const;
    void SetType(ztBitmapType type);
    unsigned char* GetData() const;
    unsigned char* GetAlpha() const;
    // Index of the pixel at (x, y), or -1 outside the image.
    long XYToIndex(int x, int y) const;

    void SetData(unsigned char* data, bool staticData = false);
    void SetData(unsigned char* data, int width, int height, bool staticData = false);

    void SetRGB(int x, int y, unsigned char r, unsigned char g, unsigned char b);
    void SetRGB(const ztRect& rect, unsigned char r, unsigned char g, unsigned char b);
    unsigned char GetRed(int x, int y) const;
    unsigned char GetGreen(int x, int y) const;
    unsigned char GetBlue(int x, int y) const;

    // Alpha.
    void SetAlpha(unsigned char* alpha = nullptr, bool staticData = false);
    void SetAlpha(int x, int y, unsigned char alpha);
    unsigned char GetAlpha(int x, int y) const;
    bool HasAlpha() const;
    void ClearAlpha();
    void InitAlpha();

    // Mask.
    void SetMaskColour(unsigned char r, unsigned char g, unsigned char b);
    void SetMask(bool mask = true);
    bool HasMask() const;
    unsigned char GetMaskRed() const;
    unsigned char GetMaskGreen() const;
    unsigned char GetMaskBlue() const;
    bool IsTransparent(int x, int y, unsigned char threshold = 128) const;

    // Palette of an image read from a palettised file; the null palette
    // otherwise.
    bool HasPalette() const;
    const ztPalette& GetPalette() const;
    void SetPalette(const ztPalette& palette);

    // Options, names compared without regard to case.
    void SetOption(const ztString& name, const ztString& value);
    void SetOption(const ztString& name, int value);
    ztString GetOption(const ztString& name) const;
    int GetOptionInt(const ztString& name) const;
    bool HasOption(const ztString& name) const;

    // Processing: each returns a new image and leaves this one alone.
    ztImage Scale(int width, int height,
                  ztImageResizeQuality quality = ztIMAGE_QUALITY_NEAREST) const;
    ztImage ResampleNearest(int width, int height) const;
    ztImage ResampleBox(int width, int height) const;
    ztImage ResampleBilinear(int width, int height) const;
    ztImage ResampleBicubic(int width, int height) const;
    ztImage ShrinkBy(int xFactor, int yFactor) const;
    ztImage Blur(int radius) const;
    ztImage BlurHorizontal(int radius) const;
    ztImage BlurVertical(int radius) const;
    ztImage Rotate(double angle, const ztPoint& centre, bool interpolating = true,
                   ztPoint* offsetAfterRotation = nullptr) const;
    ztImage Rotate90(bool clockwise = true) const;
    ztImage Rotate180() const;
    ztImage Mirror(bool horizontally = true) const;
    ztImage GetSubImage(const ztRect& rect) const;
    ztImage Size(const ztSize& size, const ztPoint& pos, int r = -1, int g = -1, int b = -1) const;
    ztImage ConvertToGreyscale(double weightR, double weightG, double weightB) const;
    ztImage ConvertToGreyscale() const;
    ztImage ConvertToMono(unsigned char r, unsigned char g, unsigned char b) const;
    ztImage ConvertToDisabled(unsigned char brightness = 255) const;

    // In-place operations; Rescale, Resize and the turns replace the image.
    ztImage& Rescale(int width, int height, ztImageResizeQuality quality = ztIMAGE_QUALITY_NEAREST)
    {
        return *this = Scale(width, height, quality);
    }
    ztImage& Resize(const ztSize& size, const ztPoint& pos, int r = -1, int g = -1, int b = -1)
    {
        return *this = Size(size, pos, r, g, b);
    }
    void Paste(const ztImage& image, int x, int y);
    void Replace(unsigned char r1, unsigned char g1, unsigned char b1, unsigned char r2,
                 unsigned char g2, unsigned char b2);
    void RotateHue(double angle);
    bool ConvertColourToAlpha(unsigned char r, unsigned char g, unsigned char b);
    bool ConvertAlphaToMask(unsigned char threshold = 128);
    bool ConvertAlphaToMask(unsigned char mr, unsigned char mg, unsigned char mb,
                            unsigned char threshold = 128);
    bool SetMaskFromImage(const ztImage& mask, unsigned char mr, unsigned char mg,
                          unsigned char mb);

    // Analysis.
    unsigned long CountColours(unsigned long stopAfter = (unsigned long)-1) const;
    unsigned long ComputeHistogram(ztImageHistogram& histogram) const;
    bool FindFirstUnusedColour(unsigned char* r, unsigned char* g, unsigned char* b,
                               unsigned char startR = 1, unsigned char startG = 0,
                               unsigned char startB = 0) const;
    bool GetOrFindMaskColour(unsigned char* r, unsigned char* g, unsigned char* b) const;

    static HSVValue RGBtoHSV(const RGBValue& rgb);
    static RGBValue HSVtoRGB(const HSVValue& hsv);

    // Files, through the handler registry.
    bool LoadFile(const ztString& name, ztBitmapType type = ztBITMAP_TYPE_ANY, int index = -1);
    bool LoadFile(const ztString& name, const ztString& mimeType, int index = -1);
    bool LoadFile(ztInputStream& stream, ztBitmapType type = ztBITMAP_TYPE_ANY, int index = -1);
    bool LoadFile(ztInputStream& stream, const ztString& mimeType, int index = -1);
    bool SaveFile(const ztString& name, ztBitmapType type) const;
    bool SaveFile(const ztString& name, const ztString& mimeType) const;
    bool SaveFile(const ztString& name) const;
    bool SaveFile(ztOutputStream& stream, ztBitmapType type) const;
    bool SaveFile(ztOutputStream& stream, const ztString& mimeType) const;
    static bool CanRead(const ztString& name);
    static bool CanRead(ztInputStream& stream);
    static int GetImageCount(const ztString& name, ztBitmapType type = ztBITMAP_TYPE_ANY);
    static int GetImageCount(ztInputStream& stream, ztBitmapType type = ztBITMAP_TYPE_ANY);
    static ztString GetImageExtWildcard();

    // The handler registry, which owns its handlers. Adding a handler of a
    // type already registered deletes the new one.
    static const std::vector<ztImageHandler*>& GetHandlers();
    static void AddHandler(ztImageHandler* handler);
    static void InsertHandler(ztImageHandler* handler);
    static bool RemoveHandler(const ztString& name);
    static ztImageHandler* FindHandler(const ztString& name);
    static ztImageHandler* FindHandler(const ztString& extension, ztBitmapType type);
    static ztImageHandler* FindHandler(ztBitmapType type);
    static ztImageHandler* FindHandlerMime(const ztString& mimeType);
    static void InitStandardHandlers();
    static void CleanUpHandlers();

    bool operator==(const ztImage& other) const { return m_refData == other.m_refData; }
    bool operator!=(const ztImage& other) const { return m_refData != other.m_refData; }

protected:
    ztObjectRefData* CreateRefData() const override;
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;

    ztDECLARE_DYNAMIC_CLASS(ztImage);
};

#endif // ZT_IMAGE_H
