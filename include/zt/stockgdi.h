// The process-wide stock drawing objects and the shared pen, brush and
// font lists.
#ifndef ZT_STOCKGDI_H
#define ZT_STOCKGDI_H

#include "zt/brush.h"
#include "zt/colour.h"
#include "zt/cursor.h"
#include "zt/font.h"
#include "zt/pen.h"

#include <vector>

// One lazily created object per item, kept until DeleteAll. Callers never
// delete what the getters return.
class ZTDLLIMPEXP ztStockGDI
{
public:
    enum Item
    {
        BRUSH_BLACK,
        BRUSH_BLUE,
        BRUSH_CYAN,
        BRUSH_GREEN,
        BRUSH_YELLOW,
        BRUSH_GREY,
        BRUSH_LIGHTGREY,
        BRUSH_MEDIUMGREY,
        BRUSH_RED,
        BRUSH_TRANSPARENT,
        BRUSH_WHITE,
        COLOUR_BLACK,
        COLOUR_BLUE,
        COLOUR_CYAN,
        COLOUR_GREEN,
        COLOUR_YELLOW,
        COLOUR_LIGHTGREY,
        COLOUR_RED,
        COLOUR_WHITE,
        CURSOR_CROSS,
        CURSOR_HOURGLASS,
        CURSOR_STANDARD,
        FONT_ITALIC,
        FONT_NORMAL,
        FONT_SMALL,
        FONT_SWISS,
        PEN_BLACK,
        PEN_BLACKDASHED,
        PEN_BLUE,
        PEN_CYAN,
        PEN_GREEN,
        PEN_YELLOW,
        PEN_GREY,
        PEN_LIGHTGREY,
        PEN_MEDIUMGREY,
        PEN_RED,
        PEN_TRANSPARENT,
        PEN_WHITE,
        ITEMCOUNT
    };

    ztStockGDI();
    virtual ~ztStockGDI();

    ztStockGDI(const ztStockGDI&) = delete;
    ztStockGDI& operator=(const ztStockGDI&) = delete;

    // The instance whose GetFont serves the fonts; a port may install its
    // own (the caller keeps ownership; null restores the default).
    static ztStockGDI& instance();
    static void SetInstance(ztStockGDI* stock);

    // Deletes every stock object made so far.
    static void DeleteAll();

    // Null for an item of another kind.
    static const ztBrush* GetBrush(Item item);
    static const ztColour* GetColour(Item item);
    static const ztCursor* GetCursor(Item item);
    static const ztPen* GetPen(Item item);
    virtual const ztFont* GetFont(Item item);

protected:
    static ztObject* ms_stockObject[ITEMCOUNT];
};

#define ztBLACK_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_BLACK)
#define ztBLUE_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_BLUE)
#define ztCYAN_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_CYAN)
#define ztGREEN_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_GREEN)
#define ztYELLOW_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_YELLOW)
#define ztGREY_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_GREY)
#define ztLIGHT_GREY_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_LIGHTGREY)
#define ztMEDIUM_GREY_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_MEDIUMGREY)
#define ztRED_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_RED)
#define ztTRANSPARENT_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_TRANSPARENT)
#define ztWHITE_BRUSH ztStockGDI::GetBrush(ztStockGDI::BRUSH_WHITE)

#define ztBLACK ztStockGDI::GetColour(ztStockGDI::COLOUR_BLACK)
#define ztBLUE ztStockGDI::GetColour(ztStockGDI::COLOUR_BLUE)
#define ztCYAN ztStockGDI::GetColour(ztStockGDI::COLOUR_CYAN)
#define ztGREEN ztStockGDI::GetColour(ztStockGDI::COLOUR_GREEN)
#define ztYELLOW ztStockGDI::GetColour(ztStockGDI::COLOUR_YELLOW)
#define ztLIGHT_GREY ztStockGDI::GetColour(ztStockGDI::COLOUR_LIGHTGREY)
#define ztRED ztStockGDI::GetColour(ztStockGDI::COLOUR_RED)
#define ztWHITE ztStockGDI::GetColour(ztStockGDI::COLOUR_WHITE)

#define ztCROSS_CURSOR ztStockGDI::GetCursor(ztStockGDI::CURSOR_CROSS)
#define ztHOURGLASS_CURSOR ztStockGDI::GetCursor(ztStockGDI::CURSOR_HOURGLASS)
#define ztSTANDARD_CURSOR ztStockGDI::GetCursor(ztStockGDI::CURSOR_STANDARD)

#define ztITALIC_FONT ztStockGDI::instance().GetFont(ztStockGDI::FONT_ITALIC)
#define ztNORMAL_FONT ztStockGDI::instance().GetFont(ztStockGDI::FONT_NORMAL)
#define ztSMALL_FONT ztStockGDI::instance().GetFont(ztStockGDI::FONT_SMALL)
#define ztSWISS_FONT ztStockGDI::instance().GetFont(ztStockGDI::FONT_SWISS)

#define ztBLACK_PEN ztStockGDI::GetPen(ztStockGDI::PEN_BLACK)
#define ztBLACK_DASHED_PEN ztStockGDI::GetPen(ztStockGDI::PEN_BLACKDASHED)
#define ztBLUE_PEN ztStockGDI::GetPen(ztStockGDI::PEN_BLUE)
#define ztCYAN_PEN ztStockGDI::GetPen(ztStockGDI::PEN_CYAN)
#define ztGREEN_PEN ztStockGDI::GetPen(ztStockGDI::PEN_GREEN)
#define ztYELLOW_PEN ztStockGDI::GetPen(ztStockGDI::PEN_YELLOW)
#define ztGREY_PEN ztStockGDI::GetPen(ztStockGDI::PEN_GREY)
#define ztLIGHT_GREY_PEN ztStockGDI::GetPen(ztStockGDI::PEN_LIGHTGREY)
#define ztMEDIUM_GREY_PEN ztStockGDI::GetPen(ztStockGDI::PEN_MEDIUMGREY)
#define ztRED_PEN ztStockGDI::GetPen(ztStockGDI::PEN_RED)
#define ztTRANSPARENT_PEN ztStockGDI::GetPen(ztStockGDI::PEN_TRANSPARENT)
#define ztWHITE_PEN ztStockGDI::GetPen(ztStockGDI::PEN_WHITE)

// A list of shared objects: each object handed out stays owned by the list
// until the list is deleted.
class ZTDLLIMPEXP ztGDIObjListBase
{
public:
    ztGDIObjListBase() {}
    virtual ~ztGDIObjListBase();

    ztGDIObjListBase(const ztGDIObjListBase&) = delete;
    ztGDIObjListBase& operator=(const ztGDIObjListBase&) = delete;

    size_t GetCount() const { return m_list.size(); }

protected:
    std::vector<ztGDIObject*> m_list;
};

class ZTDLLIMPEXP ztPenList : public ztGDIObjListBase
{
public:
    // The first listed pen of that width, style and colour, or a new one;
    // null when no valid pen results.
    ztPen* FindOrCreatePen(const ztColour& colour, int width = 1,
                           ztPenStyle style = ztPENSTYLE_SOLID);
};

class ZTDLLIMPEXP ztBrushList : public ztGDIObjListBase
{
public:
    ztBrush* FindOrCreateBrush(const ztColour& colour, ztBrushStyle style = ztBRUSHSTYLE_SOLID);
};

class ZTDLLIMPEXP ztFontList : public ztGDIObjListBase
{
public:
    ztFont* FindOrCreateFont(int pointSize, ztFontFamily family, ztFontStyle style,
                             ztFontWeight weight, bool underline = false,
                             const ztString& face = ztString(),
                             ztFontEncoding encoding = static_cast<ztFontEncoding>(0));
};

extern ZTDLLIMPEXP ztPenList* ztThePenList;
extern ZTDLLIMPEXP ztBrushList* ztTheBrushList;
extern ZTDLLIMPEXP ztFontList* ztTheFontList;

// Creates the empty colour database (ztTheColourDatabase) and the three
// lists; objects already there are kept.
ZTDLLIMPEXP void ztInitializeStockLists();
// Deletes the three lists.
ZTDLLIMPEXP void ztDeleteStockLists();
// The drawing objects' share of library cleanup, in this order: the stock
// objects, the lists, the colour database. Afterwards no drawing-object
// handle of the library's own remains; a later request starts afresh.
ZTDLLIMPEXP void ztGDICleanUp();

#endif // ZT_STOCKGDI_H
