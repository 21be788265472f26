// ztPalette: a table of colours for palettised bitmaps and displays.
#ifndef ZT_PALETTE_H
#define ZT_PALETTE_H

#include "zt/gdiobj.h"

class ZTDLLIMPEXP ztPalette : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztPalette);

public:
    ztPalette() {}
    ztPalette(int count, const unsigned char* red, const unsigned char* green,
              const unsigned char* blue);

    // count entries from three arrays; 1 to 65535 entries (the platform
    // palette's limit). On failure the palette is left null.
    bool Create(int count, const unsigned char* red, const unsigned char* green,
                const unsigned char* blue);

    int GetColoursCount() const;
    // The entry's channels; false for an index outside the palette.
    bool GetRGB(int index, unsigned char* red, unsigned char* green, unsigned char* blue) const;
    // The index of the nearest entry (the first of equally near ones), or
    // -1 on a null palette.
    int GetPixel(unsigned char red, unsigned char green, unsigned char blue) const;

    bool operator==(const ztPalette& other) const { return IsSameAs(other); }
    bool operator!=(const ztPalette& other) const { return !IsSameAs(other); }

protected:
    ztObjectRefData* CloneRefData(const ztObjectRefData* data) const override;
};

extern ZTDLLIMPEXP const ztPalette ztNullPalette;

#endif // ZT_PALETTE_H
