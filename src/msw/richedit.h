// The rich edit libraries, loaded on demand from the system directory and
// freed when the library cleans up.
#ifndef ZT_MSW_RICHEDIT_H
#define ZT_MSW_RICHEDIT_H

// The window class of the newest rich edit control that loads, with its
// version (4, 2 or 1) in *version; null (and version 0) when none does.
const wchar_t* ztMSWGetRichEditClass(int* version);

#endif // ZT_MSW_RICHEDIT_H
