// Narrow text for C streams and the older log entry points.
#ifndef ZT_PRIVATE_LOGTEXT_H
#define ZT_PRIVATE_LOGTEXT_H

#include "zt/string.h"

#include <string>

enum class ztNarrowFallback
{
    Empty, // a text without narrow form becomes empty
    Ascii  // characters outside ASCII become '?'
};

// Converts with the current C-library converter.
std::string ztLogNarrowText(const ztString& text, ztNarrowFallback fallback);

// Replaces each tab with 8 spaces.
ztString ztLogExpandTabs(const ztString& text);

#endif // ZT_PRIVATE_LOGTEXT_H
