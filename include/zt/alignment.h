// Direction and alignment flags shared by layout and drawing: which side
// of a rectangle a gradient runs towards, where a label sits in its
// rectangle.
#ifndef ZT_ALIGNMENT_H
#define ZT_ALIGNMENT_H

enum ztDirection
{
    ztLEFT = 0x0010,
    ztRIGHT = 0x0020,
    ztUP = 0x0040,
    ztDOWN = 0x0080,

    ztTOP = ztUP,
    ztBOTTOM = ztDOWN,

    ztWEST = ztLEFT,
    ztEAST = ztRIGHT,
    ztNORTH = ztUP,
    ztSOUTH = ztDOWN,

    ztALL = ztUP | ztDOWN | ztRIGHT | ztLEFT
};

enum ztAlignment
{
    ztALIGN_NOT = 0x0000,
    ztALIGN_CENTER_HORIZONTAL = 0x0100,
    ztALIGN_CENTRE_HORIZONTAL = ztALIGN_CENTER_HORIZONTAL,
    ztALIGN_LEFT = ztALIGN_NOT,
    ztALIGN_TOP = ztALIGN_NOT,
    ztALIGN_RIGHT = 0x0200,
    ztALIGN_BOTTOM = 0x0400,
    ztALIGN_CENTER_VERTICAL = 0x0800,
    ztALIGN_CENTRE_VERTICAL = ztALIGN_CENTER_VERTICAL,
    ztALIGN_CENTER = ztALIGN_CENTER_HORIZONTAL | ztALIGN_CENTER_VERTICAL,
    ztALIGN_CENTRE = ztALIGN_CENTER,
    ztALIGN_MASK = 0x0f00
};

#endif // ZT_ALIGNMENT_H
