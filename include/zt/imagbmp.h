// The Windows bitmap family of image handlers: BMP files, the
// device-independent bitmaps (DIB) that icons and cursors embed, ICO and CUR
// files, and animated cursors (ANI).
#ifndef ZT_IMAGBMP_H
#define ZT_IMAGBMP_H

#include "zt/imagehandler.h"

// Values of the "ztBMP_FORMAT" option: the bits per pixel of a saved BMP
// and where its palette comes from.
#define ztIMAGE_OPTION_BMP_FORMAT L"ztBMP_FORMAT"

enum
{
    ztBMP_1BPP = 1,          // quantised to at most 2 colours
    ztBMP_1BPP_BW = 2,       // red channel >= 128 is white
    ztBMP_4BPP = 4,          // quantised to at most 16 colours
    ztBMP_8BPP = 8,          // quantised to at most 236 colours
    ztBMP_8BPP_GREY = 9,     // luminance on a grey ramp
    ztBMP_8BPP_RED = 10,     // the red channel on a grey ramp
    ztBMP_8BPP_PALETTE = 11, // the image's own palette
    ztBMP_24BPP = 24         // also any value not listed here
};

class ZTDLLIMPEXP ztBMPHandler : public ztImageHandler
{
public:
    ztBMPHandler();

    bool LoadFile(ztImage* image, ztInputStream& stream, bool verbose = true,
                  int index = -1) override;
    bool SaveFile(ztImage* image, ztOutputStream& stream, bool verbose = true) override;

    // A DIB with (isBmp) or without the 14-byte file header; without it the
    // DIB is an icon image, twice as high for its mask. The saved image is
    // never modified. Loading refuses images above ztImage::MaxPixels and
    // uncompressed pixel data longer than what is left of a seekable stream
    // before allocating anything.
    bool SaveDib(const ztImage* image, ztOutputStream& stream, bool verbose, bool isBmp,
                 bool isMask);
    bool LoadDib(ztImage* image, ztInputStream& stream, bool verbose, bool isBmp);

protected:
    bool DoCanRead(ztInputStream& stream) override;

    ztDECLARE_DYNAMIC_CLASS(ztBMPHandler);
};

class ZTDLLIMPEXP ztICOHandler : public ztBMPHandler
{
public:
    ztICOHandler();

    bool LoadFile(ztImage* image, ztInputStream& stream, bool verbose = true,
                  int index = -1) override;
    bool SaveFile(ztImage* image, ztOutputStream& stream, bool verbose = true) override;
    virtual bool DoLoadFile(ztImage* image, ztInputStream& stream, bool verbose, int index);

protected:
    int DoGetImageCount(ztInputStream& stream) override;
    bool DoCanRead(ztInputStream& stream) override;

    ztDECLARE_DYNAMIC_CLASS(ztICOHandler);
};

class ZTDLLIMPEXP ztCURHandler : public ztICOHandler
{
public:
    ztCURHandler();

    ztDECLARE_DYNAMIC_CLASS(ztCURHandler);
};

// Animated cursors are read by the ANI decoder, which this build does not
// have yet: until it arrives the handler recognises nothing, counts -1
// images and loads nothing, and ztInitAllImageHandlers does not register it.
class ZTDLLIMPEXP ztANIHandler : public ztCURHandler
{
public:
    ztANIHandler();

    bool LoadFile(ztImage* image, ztInputStream& stream, bool verbose = true,
                  int index = -1) override;
    bool SaveFile(ztImage* image, ztOutputStream& stream, bool verbose = true) override;

protected:
    int DoGetImageCount(ztInputStream& stream) override;
    bool DoCanRead(ztInputStream& stream) override;

    ztDECLARE_DYNAMIC_CLASS(ztANIHandler);
};

#endif // ZT_IMAGBMP_H
