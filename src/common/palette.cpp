#include "zt/palette.h"

#include "private/gdidata.h"

ztIMPLEMENT_DYNAMIC_CLASS(ztPalette, ztGDIObject)

const ztPalette ztNullPalette;

#define M_PALETTEDATA static_cast<ztPaletteRefData*>(m_refData)

ztPalette::ztPalette(int count, const unsigned char* red, const unsigned char* green,
                     const unsigned char* blue)
{
    Create(count, red, green, blue);
}

bool ztPalette::Create(int count, const unsigned char* red, const unsigned char* green,
                       const unsigned char* blue)
{
    // The old entries go before the arguments are checked, so a refused call leaves the palette
    // empty.
    UnRef();
    // LOGPALETTE counts its entries in 16 bits.
    ztCHECK(count > 0 && count <= 65535 && red && green && blue, false);
    ztPaletteRefData* data = new ztPaletteRefData;
    data->entries.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
        data->entries[i] = {red[i], green[i], blue[i]};
    m_refData = data;
    return true;
}

ztObjectRefData* ztPalette::CloneRefData(const ztObjectRefData* data) const
{
    return new ztPaletteRefData(*static_cast<const ztPaletteRefData*>(data));
}

int ztPalette::GetColoursCount() const
{
    return m_refData ? static_cast<int>(M_PALETTEDATA->entries.size()) : 0;
}

bool ztPalette::GetRGB(int index, unsigned char* red, unsigned char* green,
                       unsigned char* blue) const
{
    ztCHECK(index >= 0 && index < GetColoursCount(), false);
    const ztPaletteRefData::Entry& e = M_PALETTEDATA->entries[index];
    if (red)
        *red = e.red;
    if (green)
        *green = e.green;
    if (blue)
        *blue = e.blue;
    return true;
}

int ztPalette::GetPixel(unsigned char red, unsigned char green, unsigned char blue) const
{
    const int count = GetColoursCount();
    int best = -1;
    long bestDistance = 0;
    for (int i = 0; i < count; i++)
    {
        const ztPaletteRefData::Entry& e = M_PALETTEDATA->entries[i];
        const long dr = e.red - red, dg = e.green - green, db = e.blue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        // Squared distances rank like real ones, and the strict comparison keeps the lowest index
        // on a tie. For 255, 0, 0 against entries 0, 0, 0 and 250, 10, 0 the distances are 65025
        // and 125, so index 1 wins.
        if (best < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}
