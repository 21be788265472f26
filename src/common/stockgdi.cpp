/*
 * Creates the common colours, brushes, pens, cursors and fonts on first request and keeps them for
 * sharing, along with lists that reuse pens, brushes and fonts by their attributes. A stock getter
 * checks that the item is of its kind, then returns the object in the item's array slot, filling
 * the slot first if it is empty. Brushes and pens take their colour from a stock colour or from
 * the colour database. The lists search what they hold and add a new object only when nothing
 * matches. Both the array and the lists own what they return, until ztGDICleanUp releases them
 * with the database.
 */
#include "zt/stockgdi.h"

#include "zt/colourdb.h"

#include "private/gdidata.h"

// Indexed by Item and shared by every instance. As a static it starts out all null, and null means
// the object has not been created yet.
ztObject* ztStockGDI::ms_stockObject[ITEMCOUNT];

ztPenList* ztThePenList = nullptr;
ztBrushList* ztTheBrushList = nullptr;
ztFontList* ztTheFontList = nullptr;

namespace
{
// The default instance holds no objects of its own (they live in the
// class-wide array), so its static destructor releases nothing.
ztStockGDI defaultStockGDI;
// Never null, because SetInstance puts the default instance back when given null. The pointer does
// not own its target.
ztStockGDI* currentStockGDI = &defaultStockGDI;

// How a stock colour is made: from channels, or by database name.
struct StockColour
{
    ztStockGDI::Item item;
    const wchar_t* name; // null: use the channels
    unsigned char red, green, blue;
};

const StockColour stockColours[] = {
    {ztStockGDI::COLOUR_BLACK, nullptr, 0, 0, 0},
    {ztStockGDI::COLOUR_BLUE, nullptr, 0, 0, 255},
    {ztStockGDI::COLOUR_CYAN, L"CYAN", 0, 0, 0},
    {ztStockGDI::COLOUR_GREEN, nullptr, 0, 255, 0},
    {ztStockGDI::COLOUR_YELLOW, nullptr, 255, 255, 0},
    {ztStockGDI::COLOUR_LIGHTGREY, L"LIGHT GREY", 0, 0, 0},
    {ztStockGDI::COLOUR_RED, nullptr, 255, 0, 0},
    {ztStockGDI::COLOUR_WHITE, nullptr, 255, 255, 255},
};

// Brushes and pens: the stock colour of the same name, or a named colour.
struct StockShape
{
    ztStockGDI::Item item;
    // Must be an item listed in stockColours, since ShapeColour dereferences the lookup result. In
    // rows with a name, such as BRUSH_GREY, the COLOUR_BLACK here is never read.
    ztStockGDI::Item colour; // used when name is null
    const wchar_t* name;     // a database colour
    // An int because brushes and pens share this struct; GetBrush and GetPen cast it to their own
    // style type.
    int style;
};

const StockShape stockBrushes[] = {
    {ztStockGDI::BRUSH_BLACK, ztStockGDI::COLOUR_BLACK, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_BLUE, ztStockGDI::COLOUR_BLUE, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_CYAN, ztStockGDI::COLOUR_CYAN, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_GREEN, ztStockGDI::COLOUR_GREEN, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_YELLOW, ztStockGDI::COLOUR_YELLOW, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_GREY, ztStockGDI::COLOUR_BLACK, L"GREY", ztSOLID},
    {ztStockGDI::BRUSH_LIGHTGREY, ztStockGDI::COLOUR_LIGHTGREY, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_MEDIUMGREY, ztStockGDI::COLOUR_BLACK, L"MEDIUM GREY", ztSOLID},
    {ztStockGDI::BRUSH_RED, ztStockGDI::COLOUR_RED, nullptr, ztSOLID},
    {ztStockGDI::BRUSH_TRANSPARENT, ztStockGDI::COLOUR_BLACK, nullptr, ztTRANSPARENT},
    {ztStockGDI::BRUSH_WHITE, ztStockGDI::COLOUR_WHITE, nullptr, ztSOLID},
};

const StockShape stockPens[] = {
    {ztStockGDI::PEN_BLACK, ztStockGDI::COLOUR_BLACK, nullptr, ztSOLID},
    {ztStockGDI::PEN_BLACKDASHED, ztStockGDI::COLOUR_BLACK, nullptr, ztSHORT_DASH},
    {ztStockGDI::PEN_BLUE, ztStockGDI::COLOUR_BLUE, nullptr, ztSOLID},
    {ztStockGDI::PEN_CYAN, ztStockGDI::COLOUR_CYAN, nullptr, ztSOLID},
    {ztStockGDI::PEN_GREEN, ztStockGDI::COLOUR_GREEN, nullptr, ztSOLID},
    {ztStockGDI::PEN_YELLOW, ztStockGDI::COLOUR_YELLOW, nullptr, ztSOLID},
    {ztStockGDI::PEN_GREY, ztStockGDI::COLOUR_BLACK, L"GREY", ztSOLID},
    {ztStockGDI::PEN_LIGHTGREY, ztStockGDI::COLOUR_LIGHTGREY, nullptr, ztSOLID},
    {ztStockGDI::PEN_MEDIUMGREY, ztStockGDI::COLOUR_BLACK, L"MEDIUM GREY", ztSOLID},
    {ztStockGDI::PEN_RED, ztStockGDI::COLOUR_RED, nullptr, ztSOLID},
    {ztStockGDI::PEN_TRANSPARENT, ztStockGDI::COLOUR_BLACK, nullptr, ztTRANSPARENT},
    {ztStockGDI::PEN_WHITE, ztStockGDI::COLOUR_WHITE, nullptr, ztSOLID},
};

const struct
{
    ztStockGDI::Item item;
    ztStockCursor id;
} stockCursors[] = {
    {ztStockGDI::CURSOR_CROSS, ztCURSOR_CROSS},
    {ztStockGDI::CURSOR_HOURGLASS, ztCURSOR_WAIT},
    {ztStockGDI::CURSOR_STANDARD, ztCURSOR_ARROW},
};

// Named colours come from the database, or from a private one while the
// application has not created it.
ztColour NamedColour(const wchar_t* name)
{
    if (ztTheColourDatabase)
        return ztTheColourDatabase->Find(name);
    // This database lives for one call only and the global pointer stays null, so
    // ztInitializeStockLists still creates the shared one later.
    const ztColourDatabase database;
    return database.Find(name);
}

const StockShape* FindShape(const StockShape* begin, const StockShape* end, int item)
{
    for (const StockShape* s = begin; s != end; ++s)
        if (s->item == item)
            return s;
    return nullptr;
}

// For BRUSH_CYAN the name is null, so this asks for COLOUR_CYAN, which is itself looked up as
// "CYAN" and stored in its own slot. BRUSH_GREY goes straight to the database and fills no colour
// slot.
ztColour ShapeColour(const StockShape& shape)
{
    if (shape.name)
        return NamedColour(shape.name);
    return *ztStockGDI::GetColour(shape.colour);
}
} // namespace

ztStockGDI::ztStockGDI() {}

ztStockGDI::~ztStockGDI() {}

ztStockGDI& ztStockGDI::instance()
{
    return *currentStockGDI;
}

// The previous instance is not deleted. Objects already in the shared array stay there, so a font
// sized from the former instance's normal font keeps that size until DeleteAll.
void ztStockGDI::SetInstance(ztStockGDI* stock)
{
    currentStockGDI = stock ? stock : &defaultStockGDI;
}

// Resetting each slot to null lets a later getter create the object afresh and makes a second call
// harmless. Pointers handed out earlier are invalid after this.
void ztStockGDI::DeleteAll()
{
    for (ztObject*& object : ms_stockObject)
    {
        delete object;
        object = nullptr;
    }
}

const ztColour* ztStockGDI::GetColour(Item item)
{
    for (const StockColour& c : stockColours)
    {
        // The table match comes before any use of the array, so an item of another kind yields
        // null and is never cast to the wrong type.
        if (c.item != item)
            continue;
        if (!ms_stockObject[item])
            ms_stockObject[item] =
                new ztColour(c.name ? NamedColour(c.name) : ztColour(c.red, c.green, c.blue));
        return static_cast<const ztColour*>(ms_stockObject[item]);
    }
    return nullptr;
}

const ztBrush* ztStockGDI::GetBrush(Item item)
{
    const StockShape* shape = FindShape(std::begin(stockBrushes), std::end(stockBrushes), item);
    if (!shape)
        return nullptr;
    // The shape's colour is worked out only when the slot is empty; later calls return the same
    // brush.
    if (!ms_stockObject[item])
        ms_stockObject[item] =
            new ztBrush(ShapeColour(*shape), static_cast<ztBrushStyle>(shape->style));
    return static_cast<const ztBrush*>(ms_stockObject[item]);
}

const ztPen* ztStockGDI::GetPen(Item item)
{
    const StockShape* shape = FindShape(std::begin(stockPens), std::end(stockPens), item);
    if (!shape)
        return nullptr;
    // Stock pens are all created with width 1.
    if (!ms_stockObject[item])
        ms_stockObject[item] =
            new ztPen(ShapeColour(*shape), 1, static_cast<ztPenStyle>(shape->style));
    return static_cast<const ztPen*>(ms_stockObject[item]);
}

const ztCursor* ztStockGDI::GetCursor(Item item)
{
    for (const auto& c : stockCursors)
    {
        if (c.item != item)
            continue;
        if (!ms_stockObject[item])
            ms_stockObject[item] = new ztCursor(c.id);
        return static_cast<const ztCursor*>(ms_stockObject[item]);
    }
    return nullptr;
}

const ztFont* ztStockGDI::GetFont(Item item)
{
    // A range test stands in for a table here, so it relies on the font items being contiguous in
    // the enum, from FONT_ITALIC to FONT_SWISS.
    if (item < FONT_ITALIC || item > FONT_SWISS)
        return nullptr;
    if (ms_stockObject[item])
        return static_cast<const ztFont*>(ms_stockObject[item]);

    ztFont* font = nullptr;
    // The normal font has to be handled apart: the other branch requests it, and would call itself
    // without end if it also served FONT_NORMAL.
    if (item == FONT_NORMAL)
        font = new ztFont(ztMSWCreateDefaultGUIFont());
    else
    {
        // The others derive from the normal font's size, which may be a
        // port's own: ask through the virtual getter.
        const int size = instance().GetFont(FONT_NORMAL)->GetPointSize();
        switch (item)
        {
        case FONT_ITALIC:
            font = new ztFont(size, ztFONTFAMILY_ROMAN, ztFONTSTYLE_ITALIC, ztFONTWEIGHT_NORMAL);
            break;
        case FONT_SMALL:
            // One point below the normal font: a normal size of 9 gives 8.
            font =
                new ztFont(size - 1, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL);
            break;
        default:
            font = new ztFont(size, ztFONTFAMILY_SWISS, ztFONTSTYLE_NORMAL, ztFONTWEIGHT_NORMAL);
            break;
        }
    }
    ms_stockObject[item] = font;
    return font;
}

// The list owns its objects, so callers of the FindOrCreate methods must not delete what they
// receive.
ztGDIObjListBase::~ztGDIObjListBase()
{
    for (ztGDIObject* object : m_list)
        delete object;
}

ztPen* ztPenList::FindOrCreatePen(const ztColour& colour, int width, ztPenStyle style)
{
    for (ztGDIObject* object : m_list)
    {
        ztPen* pen = static_cast<ztPen*>(object);
        if (pen->GetWidth() == width && pen->GetStyle() == style && pen->GetColour() == colour)
            return pen;
    }
    // Tried out as a local first, so that a pen that is not valid never enters the list and the
    // caller gets null.
    const ztPen pen(colour, width, style);
    if (!pen.IsOk())
        return nullptr;
    ztPen* listed = new ztPen(pen);
    m_list.push_back(listed);
    return listed;
}

ztBrush* ztBrushList::FindOrCreateBrush(const ztColour& colour, ztBrushStyle style)
{
    for (ztGDIObject* object : m_list)
    {
        ztBrush* brush = static_cast<ztBrush*>(object);
        if (brush->GetStyle() == style && brush->GetColour() == colour)
            return brush;
    }
    const ztBrush brush(colour, style);
    if (!brush.IsOk())
        return nullptr;
    ztBrush* listed = new ztBrush(brush);
    m_list.push_back(listed);
    return listed;
}

ztFont* ztFontList::FindOrCreateFont(int pointSize, ztFontFamily family, ztFontStyle style,
                                     ztFontWeight weight, bool underline, const ztString& face,
                                     ztFontEncoding encoding)
{
    // Built before the search because fonts are matched as whole objects with operator==, not
    // attribute by attribute as pens and brushes are.
    const ztFont wanted(pointSize, family, style, weight, underline, face, encoding);
    for (ztGDIObject* object : m_list)
    {
        ztFont* font = static_cast<ztFont*>(object);
        if (*font == wanted)
            return font;
    }
    if (!wanted.IsOk())
        return nullptr;
    ztFont* listed = new ztFont(wanted);
    m_list.push_back(listed);
    return listed;
}

// Each pointer is tested on its own, so repeated calls keep what exists and a call after
// ztGDICleanUp builds everything again.
void ztInitializeStockLists()
{
    if (!ztTheColourDatabase)
        ztTheColourDatabase = new ztColourDatabase;
    if (!ztThePenList)
        ztThePenList = new ztPenList;
    if (!ztTheBrushList)
        ztTheBrushList = new ztBrushList;
    if (!ztTheFontList)
        ztTheFontList = new ztFontList;
}

// Leaves the stock objects and the colour database alone; ztGDICleanUp deals with those.
void ztDeleteStockLists()
{
    delete ztThePenList;
    ztThePenList = nullptr;
    delete ztTheBrushList;
    ztTheBrushList = nullptr;
    delete ztTheFontList;
    ztTheFontList = nullptr;
}

void ztGDICleanUp()
{
    ztStockGDI::DeleteAll();
    ztDeleteStockLists();
    delete ztTheColourDatabase;
    ztTheColourDatabase = nullptr;
}
