// What the self-drawn parts of buttons, check boxes and static boxes share:
// the brush of a colour and the label placed as the native controls place it.
#ifndef ZT_MSW_OWNERDRAW_H
#define ZT_MSW_OWNERDRAW_H

#include "zt/colour.h"
#include "zt/font.h"
#include "zt/string.h"

#include <windows.h>
#include "zt/msw/winundef.h"

// The native kind of a button: the BS_TYPEMASK part of its style.
LONG_PTR ztMSWButtonType(HWND hwnd);
// Makes a button another native kind (BS_OWNERDRAW, BS_DEFPUSHBUTTON...),
// keeping the rest of its style, and redraws it.
void ztMSWSetButtonType(HWND hwnd, LONG_PTR type);

// The shared solid brush of a colour, or the system's face brush when the
// colour is not valid or the shared lists are not made.
HBRUSH ztMSWBrushOfColour(const ztColour& colour);

// Draws a button's label (mnemonics shown unless hidden by the item
// state) in rect, aligned as the native alignment styles of style say;
// multi-line labels are placed as one block.
void ztMSWDrawButtonLabel(HDC dc, const ztString& label, const ztFont& font, const ztColour& colour,
                          RECT rect, LONG_PTR style, UINT itemState);

#endif // ZT_MSW_OWNERDRAW_H
