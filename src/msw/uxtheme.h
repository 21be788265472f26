// The visual-theme functions of uxtheme.dll, looked up at run time: the
// library runs (unthemed) where the DLL or a function is missing.
#ifndef ZT_MSW_UXTHEME_H
#define ZT_MSW_UXTHEME_H

#include <windows.h>

#include "zt/msw/winundef.h"

// A theme data handle (HTHEME) with the functions the window layer uses;
// each returns the failure value when the function is unavailable.
class ztUxTheme
{
public:
    // True when visual themes are available, active and applied to this
    // application.
    static bool IsActive();

    // Opens the theme data of a class list ("EDIT") for a window; IsOk()
    // is false when none could be opened.
    ztUxTheme(HWND hwnd, const wchar_t* classList);
    ~ztUxTheme();
    ztUxTheme(const ztUxTheme&) = delete;
    ztUxTheme& operator=(const ztUxTheme&) = delete;

    bool IsOk() const { return m_theme != nullptr; }
    bool GetBackgroundContentRect(HDC hdc, int part, int state, const RECT& bounds,
                                  RECT* content) const;
    bool DrawBackground(HDC hdc, int part, int state, const RECT& rect) const;
    bool IsBackgroundPartiallyTransparent(int part, int state) const;
    static bool DrawParentBackground(HWND hwnd, HDC hdc, const RECT* rect);

private:
    void* m_theme;
};

#endif // ZT_MSW_UXTHEME_H
