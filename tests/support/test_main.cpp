// The main function of every zt test executable.
#include "support/crash_guard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ztTestInstallCrashGuard();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
