// Low-level text functions beside the C run-time library.
#ifndef ZT_ZTCRT_H
#define ZT_ZTCRT_H

#include "zt/defs.h"

#include <cstdio>

// Case-insensitive comparison by towlower. StricmpW returns the difference
// of the first lowered units that differ; StrnicmpW compares at most n units
// and returns -1, 0 or 1.
ZTDLLIMPEXP int ztCRT_StricmpW(const wchar_t* a, const wchar_t* b);
ZTDLLIMPEXP int ztCRT_StrnicmpW(const wchar_t* a, const wchar_t* b, size_t n);

// 64-bit parsing in bases 2 to 36 (0: "0x" selects 16, otherwise 10; there
// is no octal). A range error sets errno to ERANGE.
ZTDLLIMPEXP ztLongLong ztCRT_StrtollW(const wchar_t* text, wchar_t** end, int base);
ZTDLLIMPEXP ztULongLong ztCRT_StrtoullW(const wchar_t* text, wchar_t** end, int base);

// Reentrant tokenizer: state is kept in *save between calls.
ZTDLLIMPEXP wchar_t* ztCRT_StrtokW(wchar_t* str, const wchar_t* delims, wchar_t** save);

// setlocale with wide text; returns the resulting locale name (a pointer
// into a static buffer that the next call replaces), or null on failure.
ZTDLLIMPEXP const wchar_t* ztSetlocale(int category, const wchar_t* locale);

// NUL-terminated conversions in the current locale; the results count the
// characters or bytes without the terminator, (size_t)-1 on failure. A null
// output asks for the length only.
ZTDLLIMPEXP size_t ztMB2WC(wchar_t* out, const char* in, size_t outLen);
ZTDLLIMPEXP size_t ztWC2MB(char* out, const wchar_t* in, size_t outLen);

// C stream helpers taking wide text (converted to the current locale).
ZTDLLIMPEXP int ztFputs(const wchar_t* text, FILE* stream);
ZTDLLIMPEXP wchar_t* ztFgets(wchar_t* buf, int size, FILE* stream);
ZTDLLIMPEXP void ztPerror(const wchar_t* text);
ZTDLLIMPEXP int ztPuts(const wchar_t* text);

#endif // ZT_ZTCRT_H
