// Turns a crash inside a test into a readable failure: the exception, its
// address and the running test are printed and the process exits with a
// failure status, instead of waiting for a debugger.
#ifndef ZT_TESTS_CRASH_GUARD_H
#define ZT_TESTS_CRASH_GUARD_H

void ztTestInstallCrashGuard();

#endif
