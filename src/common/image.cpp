// ztImage: the shared record, creation, pixel and alpha access, the mask
// colour and the named options.
#include "zt/image.h"

#include "common/image_data.h"

#include <cstdlib>
#include <cstring>

ztIMPLEMENT_DYNAMIC_CLASS(ztImage, ztObject)

const size_t ztImage::MaxPixels = ztIMAGE_MAX_PIXELS;

// Reads m_refData afresh at each use, so after AllocExclusive it gives the record now in force. It
// checks nothing: m_refData must be non-null.
#define M_IMGDATA static_cast<ztImageRefData*>(m_refData)

// The two flags are separate because pixels and alpha can have different owners. A plane marked
// static stays with the caller; any other is released with free, so it must come from malloc or
// calloc.
ztImageRefData::~ztImageRefData()
{
    if (!m_static)
        std::free(m_data);
    if (!m_staticAlpha)
        std::free(m_alpha);
}

// Names match without regard to case, so "maxwidth" finds "MaxWidth". The result indexes both
// option vectors.
int ztImageRefData::FindOption(const ztString& name) const
{
    for (size_t i = 0; i < m_optionNames.size(); ++i)
    {
        if (m_optionNames[i].CmpNoCase(name) == 0)
            return int(i);
    }
    return -1;
}

// Sizes arrive as long long so that a computed size is checked before it is narrowed to int. On
// success the pixels are uninitialised and the caller must fill them; on failure out has been
// destroyed.
bool ztImageCreateResult(ztImage& out, long long width, long long height, bool withAlpha)
{
    size_t pixels;
    if (!ztImgPlaneSizes(width, height, &pixels) || !out.Create(int(width), int(height), false))
    {
        out.Destroy();
        return false;
    }
    if (withAlpha)
    {
        // SetAlpha reports no failure, so HasAlpha is the test for whether the plane was
        // allocated. Its values are uninitialised too.
        out.SetAlpha();
        if (!out.HasAlpha())
        {
            out.Destroy();
            return false;
        }
    }
    return true;
}

// A source without a mask leaves any mask of out as it is. The out image must already be valid,
// since SetMaskColour refuses an invalid one.
void ztImageCopyMask(const ztImage& source, ztImage& out)
{
    if (source.HasMask())
        out.SetMaskColour(source.GetMaskRed(), source.GetMaskGreen(), source.GetMaskBlue());
}

ztObjectRefData* ztImage::CreateRefData() const
{
    return new ztImageRefData;
}

ztObjectRefData* ztImage::CloneRefData(const ztObjectRefData* data) const
{
    const ztImageRefData* from = static_cast<const ztImageRefData*>(data);
    ztImageRefData* to = new ztImageRefData;
    // Options are copied before the validity test because an invalid image can hold them as well.
    to->m_optionNames = from->m_optionNames;
    to->m_optionValues = from->m_optionValues;
    if (!from->m_ok)
        return to;

    const size_t pixels = from->PixelCount();
    // The copy gets planes of its own even when the source's are static, which is why the static
    // flags are not carried over.
    to->m_data = static_cast<unsigned char*>(std::malloc(pixels * 3));
    if (from->m_alpha)
        to->m_alpha = static_cast<unsigned char*>(std::malloc(pixels));
    if (!to->m_data || (from->m_alpha && !to->m_alpha))
    {
        // Out of memory: the copy is an invalid image rather than a crash.
        std::free(to->m_data);
        std::free(to->m_alpha);
        // Without this the record's destructor would free both planes a second time.
        to->m_data = to->m_alpha = nullptr;
        return to;
    }
    std::memcpy(to->m_data, from->m_data, pixels * 3);
    if (from->m_alpha)
        std::memcpy(to->m_alpha, from->m_alpha, pixels);
    to->m_width = from->m_width;
    to->m_height = from->m_height;
    to->m_hasMask = from->m_hasMask;
    to->m_maskRed = from->m_maskRed;
    to->m_maskGreen = from->m_maskGreen;
    to->m_maskBlue = from->m_maskBlue;
    to->m_palette = from->m_palette;
    to->m_ok = true;
    return to;
}

// A constructor cannot return the result of Create, so callers have to test IsOk afterwards.
ztImage::ztImage(int width, int height, bool clear)
{
    Create(width, height, clear);
}

ztImage::ztImage(const ztSize& size, bool clear)
{
    Create(size, clear);
}

ztImage::ztImage(int width, int height, unsigned char* data, bool staticData)
{
    Create(width, height, data, staticData);
}

ztImage::ztImage(int width, int height, unsigned char* data, unsigned char* alpha, bool staticData)
{
    Create(width, height, data, alpha, staticData);
}

ztImage::ztImage(const ztString& name, ztBitmapType type, int index)
{
    LoadFile(name, type, index);
}

bool ztImage::Create(int width, int height, bool clear)
{
    // The old record is let go before the size is checked, so a failed Create leaves no picture,
    // and the earlier mask, palette and options are gone either way.
    UnRef();
    size_t pixels;
    if (!ztImgPlaneSizes(width, height, &pixels))
        return false;
    // With clear the image starts black; without it the bytes are undefined and must all be
    // written.
    unsigned char* data =
        static_cast<unsigned char*>(clear ? std::calloc(pixels, 3) : std::malloc(pixels * 3));
    if (!data)
        return false;
    ztImageRefData* record = new ztImageRefData;
    record->m_width = width;
    record->m_height = height;
    record->m_data = data;
    record->m_ok = true;
    m_refData = record;
    return true;
}

bool ztImage::Create(int width, int height, unsigned char* data, bool staticData)
{
    return Create(width, height, data, nullptr, staticData);
}

// On success the record takes over both buffers, unless staticData says the caller keeps them. On
// failure nothing has been taken and the caller still owns them. A null alpha simply means no
// alpha plane.
bool ztImage::Create(int width, int height, unsigned char* data, unsigned char* alpha,
                     bool staticData)
{
    UnRef();
    size_t pixels;
    if (!data || !ztImgPlaneSizes(width, height, &pixels))
        return false;
    ztImageRefData* record = new ztImageRefData;
    record->m_width = width;
    record->m_height = height;
    record->m_data = data;
    record->m_alpha = alpha;
    record->m_static = staticData;
    record->m_staticAlpha = staticData;
    record->m_ok = true;
    m_refData = record;
    return true;
}

void ztImage::Clear(unsigned char value)
{
    ztCHECK_RET(IsOk());
    // Has to come before the write: the record may be shared, and the other images would change
    // too.
    AllocExclusive();
    std::memset(M_IMGDATA->m_data, value, M_IMGDATA->PixelCount() * 3);
}

ztImage ztImage::Copy() const
{
    ztImage image;
    ztCHECK(IsOk(), image);
    image.SetRefData(CloneRefData(m_refData));
    return image;
}

// A record alone is not enough: one that only holds options, or a clone that ran out of memory,
// has m_ok unset.
bool ztImage::IsOk() const
{
    return m_refData && M_IMGDATA->m_ok;
}

int ztImage::GetWidth() const
{
    return IsOk() ? M_IMGDATA->m_width : 0;
}

int ztImage::GetHeight() const
{
    return IsOk() ? M_IMGDATA->m_height : 0;
}

ztBitmapType ztImage::GetType() const
{
    return m_refData ? M_IMGDATA->m_type : ztBITMAP_TYPE_INVALID;
}

void ztImage::SetType(ztBitmapType type)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    M_IMGDATA->m_type = type;
}

// Hands out the record's own buffer without AllocExclusive, so writes through it show in any image
// sharing the record. The pointer must not be used once that record is gone.
unsigned char* ztImage::GetData() const
{
    return IsOk() ? M_IMGDATA->m_data : nullptr;
}

unsigned char* ztImage::GetAlpha() const
{
    return IsOk() ? M_IMGDATA->m_alpha : nullptr;
}

// Gives a pixel index, not a byte offset: in an image 10 wide, (3, 2) is 23, and its red byte is
// at 69. The -1 also covers an invalid image, so callers that test it may then use the record.
long ztImage::XYToIndex(int x, int y) const
{
    if (!IsOk() || x < 0 || y < 0 || x >= M_IMGDATA->m_width || y >= M_IMGDATA->m_height)
        return -1;
    return long(y) * M_IMGDATA->m_width + x;
}

void ztImage::SetData(unsigned char* data, bool staticData)
{
    ztCHECK_RET(IsOk() && data);
    SetData(data, M_IMGDATA->m_width, M_IMGDATA->m_height, staticData);
}

// Builds a new record rather than changing the old one, so images sharing the old one keep their
// pixels. Only the mask settings carry over; alpha, palette and options do not, and must be set
// after this call.
void ztImage::SetData(unsigned char* data, int width, int height, bool staticData)
{
    size_t pixels;
    ztCHECK_RET(data && ztImgPlaneSizes(width, height, &pixels));
    ztImageRefData* record = new ztImageRefData;
    record->m_width = width;
    record->m_height = height;
    record->m_data = data;
    record->m_static = staticData;
    record->m_ok = true;
    if (m_refData)
    {
        // M_IMGDATA still means the old record here, so this must happen before SetRefData.
        record->m_hasMask = M_IMGDATA->m_hasMask;
        record->m_maskRed = M_IMGDATA->m_maskRed;
        record->m_maskGreen = M_IMGDATA->m_maskGreen;
        record->m_maskBlue = M_IMGDATA->m_maskBlue;
    }
    SetRefData(record);
}

void ztImage::SetRGB(int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    const long index = XYToIndex(x, y);
    ztCHECK_RET(index >= 0);
    AllocExclusive();
    unsigned char* p = M_IMGDATA->m_data + size_t(index) * 3;
    p[0] = r;
    p[1] = g;
    p[2] = b;
}

void ztImage::SetRGB(const ztRect& rect, unsigned char r, unsigned char g, unsigned char b)
{
    ztCHECK_RET(IsOk());
    ztRect area = rect;
    // An all-zero rectangle stands for the whole image.
    if (area.x == 0 && area.y == 0 && area.width == 0 && area.height == 0)
        area = ztRect(0, 0, M_IMGDATA->m_width, M_IMGDATA->m_height);
    else
    {
        // Edges are inclusive and computed in long long, as x + width could overflow an int. With
        // width 10, x = 8 and width 2 give right = 9, which fits; width 3 gives 10 and is refused.
        // An empty area inside the image passes and paints nothing.
        const long long right = (long long)area.x + area.width - 1;
        const long long bottom = (long long)area.y + area.height - 1;
        ztCHECK_RET(area.width >= 0 && area.height >= 0 && area.x >= 0 && area.y >= 0 &&
                    right < M_IMGDATA->m_width && bottom < M_IMGDATA->m_height);
    }
    AllocExclusive();
    for (int y = area.y; y < area.y + area.height; ++y)
    {
        unsigned char* p = M_IMGDATA->m_data + (size_t(y) * M_IMGDATA->m_width + area.x) * 3;
        for (int x = 0; x < area.width; ++x, p += 3)
        {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

// Outside the image the result is 0, the same as for a pixel without red.
unsigned char ztImage::GetRed(int x, int y) const
{
    const long index = XYToIndex(x, y);
    return index < 0 ? 0 : M_IMGDATA->m_data[size_t(index) * 3];
}

unsigned char ztImage::GetGreen(int x, int y) const
{
    const long index = XYToIndex(x, y);
    return index < 0 ? 0 : M_IMGDATA->m_data[size_t(index) * 3 + 1];
}

unsigned char ztImage::GetBlue(int x, int y) const
{
    const long index = XYToIndex(x, y);
    return index < 0 ? 0 : M_IMGDATA->m_data[size_t(index) * 3 + 2];
}

// Attaches the given plane, or allocates an uninitialised one when alpha is null. If that
// allocation fails, the image keeps the alpha state it had.
void ztImage::SetAlpha(unsigned char* alpha, bool staticData)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    ztImageRefData* data = M_IMGDATA;
    if (!alpha)
    {
        alpha = static_cast<unsigned char*>(std::malloc(data->PixelCount()));
        staticData = false;
        if (!alpha)
            return;
    }
    // Passing the current plane again must not free it; then only its ownership flag changes.
    if (alpha != data->m_alpha && !data->m_staticAlpha)
        std::free(data->m_alpha);
    data->m_alpha = alpha;
    data->m_staticAlpha = staticData;
}

void ztImage::SetAlpha(int x, int y, unsigned char alpha)
{
    const long index = XYToIndex(x, y);
    // The index test comes first because it also rules out a null record.
    ztCHECK_RET(index >= 0 && M_IMGDATA->m_alpha);
    AllocExclusive();
    M_IMGDATA->m_alpha[index] = alpha;
}

// An image without alpha gives 0, just like a pixel whose alpha is 0; HasAlpha tells them apart.
unsigned char ztImage::GetAlpha(int x, int y) const
{
    const long index = XYToIndex(x, y);
    return index < 0 || !M_IMGDATA->m_alpha ? 0 : M_IMGDATA->m_alpha[index];
}

bool ztImage::HasAlpha() const
{
    return IsOk() && M_IMGDATA->m_alpha;
}

void ztImage::ClearAlpha()
{
    ztCHECK_RET(HasAlpha());
    AllocExclusive();
    if (!M_IMGDATA->m_staticAlpha)
        std::free(M_IMGDATA->m_alpha);
    M_IMGDATA->m_alpha = nullptr;
    M_IMGDATA->m_staticAlpha = false;
}

// Turns the mask into alpha: pixels of the mask colour get 0, all others 255. Without a mask the
// whole plane becomes 255.
void ztImage::InitAlpha()
{
    ztCHECK_RET(IsOk() && !HasAlpha());
    SetAlpha();
    // When the allocation failed, this leaves with the mask still in force, so no transparency is
    // lost.
    ztCHECK_RET(HasAlpha());
    ztImageRefData* data = M_IMGDATA;
    const size_t pixels = data->PixelCount();
    if (!data->m_hasMask)
    {
        std::memset(data->m_alpha, 255, pixels);
        return;
    }
    const unsigned char* p = data->m_data;
    for (size_t i = 0; i < pixels; ++i, p += 3)
        data->m_alpha[i] = data->IsMaskColour(p) ? 0 : 255;
    // The alpha plane now carries the transparency. The mask colour itself stays stored, so
    // SetMask(true) would bring it back.
    data->m_hasMask = false;
}

void ztImage::SetMaskColour(unsigned char r, unsigned char g, unsigned char b)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    M_IMGDATA->m_maskRed = r;
    M_IMGDATA->m_maskGreen = g;
    M_IMGDATA->m_maskBlue = b;
    M_IMGDATA->m_hasMask = true;
}

void ztImage::SetMask(bool mask)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    M_IMGDATA->m_hasMask = mask;
}

bool ztImage::HasMask() const
{
    return IsOk() && M_IMGDATA->m_hasMask;
}

unsigned char ztImage::GetMaskRed() const
{
    return IsOk() ? M_IMGDATA->m_maskRed : 0;
}

unsigned char ztImage::GetMaskGreen() const
{
    return IsOk() ? M_IMGDATA->m_maskGreen : 0;
}

unsigned char ztImage::GetMaskBlue() const
{
    return IsOk() ? M_IMGDATA->m_maskBlue : 0;
}

// The mask is tested first and wins whatever the alpha says. Alpha counts as transparent strictly
// below the threshold: with 128, 127 is transparent and 128 is not, and with 0 no alpha value is.
bool ztImage::IsTransparent(int x, int y, unsigned char threshold) const
{
    const long index = XYToIndex(x, y);
    if (index < 0)
        return false;
    const ztImageRefData* data = M_IMGDATA;
    if (data->m_hasMask && data->IsMaskColour(data->m_data + size_t(index) * 3))
        return true;
    return data->m_alpha && data->m_alpha[index] < threshold;
}

bool ztImage::HasPalette() const
{
    return IsOk() && M_IMGDATA->m_palette.IsOk();
}

// The reference points into the record, so it must not outlive it.
const ztPalette& ztImage::GetPalette() const
{
    return IsOk() ? M_IMGDATA->m_palette : ztNullPalette;
}

void ztImage::SetPalette(const ztPalette& palette)
{
    ztCHECK_RET(IsOk());
    AllocExclusive();
    M_IMGDATA->m_palette = palette;
}

// Options live in the shared record even while the image is invalid, so
// that limits such as "MaxWidth" can be set before loading.
void ztImage::SetOption(const ztString& name, const ztString& value)
{
    AllocExclusive();
    ztImageRefData* data = M_IMGDATA;
    const int index = data->FindOption(name);
    if (index < 0)
    {
        // Names and values are parallel vectors and must grow together, or FindOption's index
        // would pick the wrong value.
        data->m_optionNames.push_back(name);
        data->m_optionValues.push_back(value);
        return;
    }
    // The name is stored again so that it takes the latest caller's spelling.
    data->m_optionNames[size_t(index)] = name;
    data->m_optionValues[size_t(index)] = value;
}

void ztImage::SetOption(const ztString& name, int value)
{
    SetOption(name, ztString::Format(L"%d", value));
}

ztString ztImage::GetOption(const ztString& name) const
{
    if (!m_refData)
        return ztString();
    const int index = M_IMGDATA->FindOption(name);
    return index < 0 ? ztString() : M_IMGDATA->m_optionValues[size_t(index)];
}

// A missing option, text that is not a number and a stored 0 all give 0; HasOption shows whether
// the option exists.
int ztImage::GetOptionInt(const ztString& name) const
{
    long value = 0;
    if (!GetOption(name).ToLong(&value))
        return 0;
    return int(value);
}

bool ztImage::HasOption(const ztString& name) const
{
    return m_refData && M_IMGDATA->FindOption(name) >= 0;
}

// Neither conversion uses image state: they only repack values for the ztImg functions, which do
// the arithmetic.
ztImage::HSVValue ztImage::RGBtoHSV(const RGBValue& rgb)
{
    HSVValue hsv;
    ztImgRGBtoHSV(rgb.red, rgb.green, rgb.blue, &hsv.hue, &hsv.saturation, &hsv.value);
    return hsv;
}

ztImage::RGBValue ztImage::HSVtoRGB(const HSVValue& hsv)
{
    const ztImgRGB rgb = ztImgHSVtoRGB(hsv.hue, hsv.saturation, hsv.value);
    return RGBValue(rgb.r, rgb.g, rgb.b);
}
