// Basic definitions shared by every zt header.
#ifndef ZT_DEFS_H
#define ZT_DEFS_H

#include "zt/dlimpexp.h"

#include <cstddef>
#include <cstdint>

static_assert(sizeof(wchar_t) == 2, "zt text is UTF-16: wchar_t must be 16 bits");

typedef long long ztLongLong;
typedef unsigned long long ztULongLong;

// Marks a parameter or variable as deliberately unused.
template <typename T> inline void ztUnusedVar(const T&) {}

// Programming errors: a broken invariant is reported through the assertion
// handler in builds without NDEBUG and costs nothing otherwise.
ZTDLLIMPEXP void ztOnAssert(const char* file, int line, const char* func, const char* cond,
                            const char* msg);

#ifdef NDEBUG
#define ztASSERT_MSG(cond, msg) ((void)0)
#else
#define ztASSERT_MSG(cond, msg)                                                                    \
    ((cond) ? (void)0 : ztOnAssert(__FILE__, __LINE__, __func__, #cond, msg))
#endif
#define ztASSERT(cond) ztASSERT_MSG(cond, nullptr)
#define ztFAIL_MSG(msg) ztASSERT_MSG(false, msg)

// Argument checks fail silently: the member returns at once.
#define ztCHECK_RET(cond)                                                                          \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            return;                                                                                \
    } while (0)
#define ztCHECK(cond, rc)                                                                          \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            return rc;                                                                             \
    } while (0)

#endif // ZT_DEFS_H
