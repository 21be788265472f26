// The shared record behind ztImage and the helpers the image sources use to
// reach it. Private to the library.
#ifndef ZT_SRC_COMMON_IMAGE_DATA_H
#define ZT_SRC_COMMON_IMAGE_DATA_H

#include "zt/image.h"

#include "common/image_pixels.h"

#include <vector>

class ztImageRefData : public ztObjectRefData
{
public:
    ztImageRefData() {}
    ~ztImageRefData() override;

    size_t PixelCount() const { return size_t(m_width) * size_t(m_height); }
    ztImgSource Source() const { return ztImgSource{m_width, m_height, m_data, m_alpha}; }
    ztImgTarget Target() const { return ztImgTarget{m_width, m_height, m_data, m_alpha}; }
    bool IsMaskColour(const unsigned char* p) const
    {
        return p[0] == m_maskRed && p[1] == m_maskGreen && p[2] == m_maskBlue;
    }
    // Index of the option named `name` (compared without regard to case), or -1.
    int FindOption(const ztString& name) const;

    int m_width = 0;
    int m_height = 0;
    ztBitmapType m_type = ztBITMAP_TYPE_INVALID;
    unsigned char* m_data = nullptr;
    bool m_hasMask = false;
    unsigned char m_maskRed = 0;
    unsigned char m_maskGreen = 0;
    unsigned char m_maskBlue = 0;
    unsigned char* m_alpha = nullptr;
    bool m_ok = false;
    bool m_static = false;
    bool m_staticAlpha = false;
    ztPalette m_palette;
    std::vector<ztString> m_optionNames;
    std::vector<ztString> m_optionValues;
};

inline ztImageRefData* ztImageData(const ztImage& image)
{
    return static_cast<ztImageRefData*>(image.GetRefData());
}

// A new image of the given size for an operation's result, with an alpha
// plane when asked; false (and `out` invalid) when the size is refused or
// memory runs out.
bool ztImageCreateResult(ztImage& out, long long width, long long height, bool withAlpha);

// Gives `out` the mask colour of `source` when it has one.
void ztImageCopyMask(const ztImage& source, ztImage& out);

// The image code's messages, logged as errors or warnings.
void ztImageLogError(const ztString& message);
void ztImageLogWarning(const ztString& message);

#endif // ZT_SRC_COMMON_IMAGE_DATA_H
