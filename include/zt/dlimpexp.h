// Export and import decoration of zt.dll's interface.
#ifndef ZT_DLIMPEXP_H
#define ZT_DLIMPEXP_H

// ZTMAKINGDLL is defined only while zt.dll itself is compiled; everyone else
// imports. ZT_STATIC is for tools that compile library sources directly.
#if defined(ZT_STATIC)
#define ZTDLLIMPEXP
#elif defined(ZTMAKINGDLL)
#define ZTDLLIMPEXP __declspec(dllexport)
#else
#define ZTDLLIMPEXP __declspec(dllimport)
#endif

// Data (exported variables such as the event types) needs the same decoration.
#define ZTDLLIMPEXP_DATA(type) extern ZTDLLIMPEXP type

#endif // ZT_DLIMPEXP_H
