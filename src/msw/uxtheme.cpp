// The visual-theme functions, from uxtheme.dll when it is there.
#include "msw/uxtheme.h"

namespace
{
typedef BOOL(WINAPI* IsThemeActiveFn)();
typedef BOOL(WINAPI* IsAppThemedFn)();
typedef void*(WINAPI* OpenThemeDataFn)(HWND, const wchar_t*);
typedef HRESULT(WINAPI* CloseThemeDataFn)(void*);
typedef HRESULT(WINAPI* GetThemeBackgroundContentRectFn)(void*, HDC, int, int, const RECT*, RECT*);
typedef HRESULT(WINAPI* DrawThemeBackgroundFn)(void*, HDC, int, int, const RECT*, const RECT*);
typedef BOOL(WINAPI* IsThemeBackgroundPartiallyTransparentFn)(void*, int, int);
typedef HRESULT(WINAPI* DrawThemeParentBackgroundFn)(HWND, HDC, const RECT*);

struct ThemeFunctions
{
    IsThemeActiveFn isThemeActive;
    IsAppThemedFn isAppThemed;
    OpenThemeDataFn openThemeData;
    CloseThemeDataFn closeThemeData;
    GetThemeBackgroundContentRectFn getBackgroundContentRect;
    DrawThemeBackgroundFn drawBackground;
    IsThemeBackgroundPartiallyTransparentFn isPartiallyTransparent;
    DrawThemeParentBackgroundFn drawParentBackground;
};

template <typename Fn> void Resolve(HMODULE module, const char* name, Fn& fn)
{
    fn = module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)))
                : nullptr;
}

// Loaded once and kept for the life of the process, like the system's
// own users of the DLL.
const ThemeFunctions& Functions()
{
    static const ThemeFunctions functions = []
    {
        ThemeFunctions f = {};
        HMODULE module = ::LoadLibraryW(L"uxtheme.dll");
        Resolve(module, "IsThemeActive", f.isThemeActive);
        Resolve(module, "IsAppThemed", f.isAppThemed);
        Resolve(module, "OpenThemeData", f.openThemeData);
        Resolve(module, "CloseThemeData", f.closeThemeData);
        Resolve(module, "GetThemeBackgroundContentRect", f.getBackgroundContentRect);
        Resolve(module, "DrawThemeBackground", f.drawBackground);
        Resolve(module, "IsThemeBackgroundPartiallyTransparent", f.isPartiallyTransparent);
        Resolve(module, "DrawThemeParentBackground", f.drawParentBackground);
        return f;
    }();
    return functions;
}
} // namespace

bool ztUxTheme::IsActive()
{
    const ThemeFunctions& f = Functions();
    return f.isThemeActive && f.isAppThemed && f.openThemeData && f.isThemeActive() &&
           f.isAppThemed();
}

ztUxTheme::ztUxTheme(HWND hwnd, const wchar_t* classList) : m_theme(nullptr)
{
    const ThemeFunctions& f = Functions();
    if (f.openThemeData && f.closeThemeData)
        m_theme = f.openThemeData(hwnd, classList);
}

ztUxTheme::~ztUxTheme()
{
    if (m_theme)
        Functions().closeThemeData(m_theme);
}

bool ztUxTheme::GetBackgroundContentRect(HDC hdc, int part, int state, const RECT& bounds,
                                         RECT* content) const
{
    const ThemeFunctions& f = Functions();
    return m_theme && f.getBackgroundContentRect &&
           SUCCEEDED(f.getBackgroundContentRect(m_theme, hdc, part, state, &bounds, content));
}

bool ztUxTheme::DrawBackground(HDC hdc, int part, int state, const RECT& rect) const
{
    const ThemeFunctions& f = Functions();
    return m_theme && f.drawBackground &&
           SUCCEEDED(f.drawBackground(m_theme, hdc, part, state, &rect, nullptr));
}

bool ztUxTheme::IsBackgroundPartiallyTransparent(int part, int state) const
{
    const ThemeFunctions& f = Functions();
    return m_theme && f.isPartiallyTransparent && f.isPartiallyTransparent(m_theme, part, state);
}

bool ztUxTheme::DrawParentBackground(HWND hwnd, HDC hdc, const RECT* rect)
{
    const ThemeFunctions& f = Functions();
    return f.drawParentBackground && SUCCEEDED(f.drawParentBackground(hwnd, hdc, rect));
}
