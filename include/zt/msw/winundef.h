// The Win32 headers define macros named like members of zt classes (Yield,
// and GetClassInfo and GetClassName, which become their ...W forms and so
// silently stop overriding). The zt headers that declare such members
// include this; include it again after <windows.h> when that comes later.
// No include guard: each inclusion undoes the macros defined since.
#ifdef Yield
#undef Yield
#endif
#ifdef GetClassInfo
#undef GetClassInfo
#endif
#ifdef GetClassName
#undef GetClassName
#endif

// Members of the window classes.
#ifdef GetCharWidth
#undef GetCharWidth
#endif
#ifdef FindWindow
#undef FindWindow
#endif
