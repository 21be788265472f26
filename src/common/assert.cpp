/*
 * Prints a failed assertion to stderr and returns to its caller; msg may be null.
 */
#include "zt/defs.h"

#include <cstdio>
#include <cstdlib>

void ztOnAssert(const char* file, int line, const char* func, const char* cond, const char* msg)
{
    std::fprintf(stderr, "%s(%d): assertion \"%s\" failed in %s()%s%s\n", file, line, cond, func,
                 msg ? ": " : "", msg ? msg : "");
    std::fflush(stderr);
}
