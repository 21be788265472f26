// ztCursor: the mouse pointer shape.
#ifndef ZT_CURSOR_H
#define ZT_CURSOR_H

#include "zt/gdiobj.h"

// The stock cursors; the numbers are part of the interface.
enum ztStockCursor
{
    ztCURSOR_NONE,           // 0
    ztCURSOR_ARROW,          // 1
    ztCURSOR_RIGHT_ARROW,    // 2
    ztCURSOR_BULLSEYE,       // 3
    ztCURSOR_CHAR,           // 4
    ztCURSOR_CROSS,          // 5
    ztCURSOR_HAND,           // 6
    ztCURSOR_IBEAM,          // 7
    ztCURSOR_LEFT_BUTTON,    // 8
    ztCURSOR_MAGNIFIER,      // 9
    ztCURSOR_MIDDLE_BUTTON,  // 10
    ztCURSOR_NO_ENTRY,       // 11
    ztCURSOR_PAINT_BRUSH,    // 12
    ztCURSOR_PENCIL,         // 13
    ztCURSOR_POINT_LEFT,     // 14
    ztCURSOR_POINT_RIGHT,    // 15
    ztCURSOR_QUESTION_ARROW, // 16
    ztCURSOR_RIGHT_BUTTON,   // 17
    ztCURSOR_SIZENESW,       // 18
    ztCURSOR_SIZENS,         // 19
    ztCURSOR_SIZENWSE,       // 20
    ztCURSOR_SIZEWE,         // 21
    ztCURSOR_SIZING,         // 22
    ztCURSOR_SPRAYCAN,       // 23
    ztCURSOR_WAIT,           // 24
    ztCURSOR_WATCH,          // 25
    ztCURSOR_BLANK,          // 26
    ztCURSOR_DEFAULT,        // 27
    ztCURSOR_ARROWWAIT,      // 28
    ztCURSOR_MAX
};

class ZTDLLIMPEXP ztCursor : public ztGDIObject
{
    ztDECLARE_DYNAMIC_CLASS(ztCursor);

public:
    ztCursor() {}
    // ztCURSOR_NONE and values outside the enumeration give a null cursor.
    explicit ztCursor(ztStockCursor id);

    // The stock identifier the cursor was made from (ztCURSOR_NONE otherwise).
    ztStockCursor GetStockId() const;

    bool operator==(const ztCursor& other) const { return IsSameAs(other); }
    bool operator!=(const ztCursor& other) const { return !IsSameAs(other); }
};

extern ZTDLLIMPEXP const ztCursor ztNullCursor;

#endif // ZT_CURSOR_H
