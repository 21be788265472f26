/*
 * Turns a crash of the test program into a line on stderr and an exit code, with no dialog to wait
 * on. Installing the guard sets the process error mode and registers an exception filter. When an
 * exception goes unhandled, the filter prints its kind, code and address and the running test,
 * then ends the process.
 */
#include "support/crash_guard.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

const char* DescribeException(DWORD code)
{
    switch (code)
    {
    case EXCEPTION_ACCESS_VIOLATION:
        return "access violation";
    case EXCEPTION_STACK_OVERFLOW:
        return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
        return "integer division by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
        return "illegal instruction";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        return "array bounds exceeded";
    case EXCEPTION_IN_PAGE_ERROR:
        return "in-page error";
    default:
        return "unhandled exception";
    }
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "\nCRASH: %s (0x%08lx) at %p", DescribeException(record->ExceptionCode),
                 static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress);
    if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
        std::fprintf(stderr, " %s address %p",
                     record->ExceptionInformation[0] ? "writing" : "reading",
                     reinterpret_cast<void*>(record->ExceptionInformation[1]));
    // Null when the crash comes outside a running test, as in start-up code.
    if (test)
        std::fprintf(stderr, " in test %s.%s", test->test_suite_name(), test->name());
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    // Ends the process at once with exit code 3, without running destructors or atexit handlers,
    // hence the explicit flush before it.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

void ztTestInstallCrashGuard()
{
    // No "program has stopped working" boxes: errors go to stderr.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);
}
