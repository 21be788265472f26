// GDI functions that not every system has, looked up once.
#ifndef ZT_MSW_DCFUNCS_H
#define ZT_MSW_DCFUNCS_H

#include <windows.h>

typedef BOOL(WINAPI* ztAlphaBlendFn)(HDC, int, int, int, int, HDC, int, int, int, int,
                                     BLENDFUNCTION);
typedef BOOL(WINAPI* ztGradientFillFn)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
typedef DWORD(WINAPI* ztGetLayoutFn)(HDC);
typedef DWORD(WINAPI* ztSetLayoutFn)(HDC, DWORD);
typedef int(WINAPI* ztSetGraphicsModeFn)(HDC, int);
typedef BOOL(WINAPI* ztSetWorldTransformFn)(HDC, const XFORM*);
typedef BOOL(WINAPI* ztGetWorldTransformFn)(HDC, XFORM*);
typedef BOOL(WINAPI* ztModifyWorldTransformFn)(HDC, const XFORM*, DWORD);

struct ztDCFunctions
{
    ztAlphaBlendFn alphaBlend = nullptr;
    ztGradientFillFn gradientFill = nullptr;
    ztGetLayoutFn getLayout = nullptr;
    ztSetLayoutFn setLayout = nullptr;
    ztSetGraphicsModeFn setGraphicsMode = nullptr;
    ztSetWorldTransformFn setWorldTransform = nullptr;
    ztGetWorldTransformFn getWorldTransform = nullptr;
    ztModifyWorldTransformFn modifyWorldTransform = nullptr;
};

// The functions present on this system (those switched off for testing
// read as missing).
const ztDCFunctions& ztGetDCFunctions();

// Whether masked drawing is to avoid MaskBlt.
bool ztDCNoMaskBlt();

// The three-step masked blit through cached off-screen objects, with the
// source already in device terms.
bool ztDCMaskedBlitFallback(HDC dest, int xdest, int ydest, int dstWidth, int dstHeight, HDC src,
                            int xsrc, int ysrc, int srcWidth, int srcHeight, HDC maskDC, int xmask,
                            int ymask, DWORD rop);

// Source-over blending of a premultiplied 32-bit source: AlphaBlend, or
// the library's own formula when it is missing or fails.
bool ztDCAlphaBlt(HDC dest, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH,
                  HDC srcDC, HBITMAP srcBitmap);

// The text and background colours of a DC for the length of a scope.
class ztDCTextColoursSetter
{
public:
    ztDCTextColoursSetter(HDC dc, COLORREF text, COLORREF back)
        : m_dc(dc), m_text(SetTextColor(dc, text)), m_back(SetBkColor(dc, back))
    {
    }
    ~ztDCTextColoursSetter()
    {
        SetTextColor(m_dc, m_text);
        SetBkColor(m_dc, m_back);
    }
    ztDCTextColoursSetter(const ztDCTextColoursSetter&) = delete;
    ztDCTextColoursSetter& operator=(const ztDCTextColoursSetter&) = delete;

private:
    HDC m_dc;
    COLORREF m_text;
    COLORREF m_back;
};

#endif // ZT_MSW_DCFUNCS_H
