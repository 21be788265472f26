// The Win32 headers define function-like macros named like members of zt
// classes (Yield). Included by the zt headers that declare such members, so
// that they compile after <windows.h>; include it again after <windows.h>
// when that comes later.
#ifdef Yield
#undef Yield
#endif

// Members of the window classes.
#ifdef GetCharWidth
#undef GetCharWidth
#endif
#ifdef FindWindow
#undef FindWindow
#endif
