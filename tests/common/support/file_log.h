// Checks of the system-error messages of the file classes: the exact text,
// then the system's error code and text appended by the log.
#ifndef ZT_TESTS_COMMON_SUPPORT_FILE_LOG_H
#define ZT_TESTS_COMMON_SUPPORT_FILE_LOG_H

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

inline testing::AssertionResult IsSysErrorMessage(const ztTestLogScope& log,
                                                  const std::wstring& text)
{
    if (log.entries.size() != 1)
        return testing::AssertionFailure() << log.entries.size() << " messages, expected one";
    const ztTestLogEntry& entry = log.entries[0];
    const std::wstring prefix = text + L" (error ";
    if (entry.level != ztLOG_Error || entry.msg.compare(0, prefix.size(), prefix) != 0 ||
        entry.msg.back() != L')')
        return testing::AssertionFailure()
               << "message \"" << testing::PrintToString(entry.msg) << "\", expected \""
               << testing::PrintToString(text) << " (error N: text)\"";
    return testing::AssertionSuccess();
}

#endif // ZT_TESTS_COMMON_SUPPORT_FILE_LOG_H
