// What the files of the Win32 controls share among themselves.
#ifndef ZT_MSW_CONTROL_PRIVATE_H
#define ZT_MSW_CONTROL_PRIVATE_H

#include "zt/colour.h"
#include "zt/string.h"

#include <windows.h>
#include "zt/msw/winundef.h"

inline COLORREF ztColourToCOLORREF(const ztColour& colour)
{
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

// The text of a native window.
ztString ztMSWGetWindowText(HWND hwnd);

// The extent of text, line by line (widest line, sum of line heights),
// measured with font on a screen DC.
SIZE ztMSWGetMultiLineTextExtent(HFONT font, const ztString& text);

// The text with every lone '\n' made "\r\n", and back.
ztString ztMSWToCRLF(const ztString& text);
ztString ztMSWFromCRLF(const ztString& text);

#endif // ZT_MSW_CONTROL_PRIVATE_H
