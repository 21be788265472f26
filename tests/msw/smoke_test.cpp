// The whole tool chain at once: zt.dll loads, its exports answer, and a real
// native window exists on the test display.
#include "zt/zt.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

TEST(Smoke, WideCharactersAreUtf16CodeUnits)
{
    EXPECT_EQ(sizeof(wchar_t), 2u);
}

TEST(Smoke, LibraryReportsItsVersion)
{
    // The -1 values show whether each output was written at all.
    int major = -1, minor = -1, release = -1;
    ztGetLibraryVersion(&major, &minor, &release);
    EXPECT_EQ(major, ztMAJOR_VERSION);
    EXPECT_EQ(minor, ztMINOR_VERSION);
    EXPECT_EQ(release, ztRELEASE_NUMBER);
    EXPECT_STREQ(ztGetLibraryVersionString(), ztVERSION_STRING);
}

TEST(Smoke, VersionComesFromTheLoadedDll)
{
    // GetModuleHandleW finds a module already in the process and does not load one, so null means
    // that zt.dll is not in use here. The export is looked up by its mangled C++ name, which
    // changes with the function's name or parameters.
    HMODULE dll = GetModuleHandleW(L"zt.dll");
    ASSERT_NE(dll, nullptr);
    EXPECT_NE(GetProcAddress(dll, "_Z25ztGetLibraryVersionStringv"), nullptr);
}

TEST(Smoke, NativeWindowIsCreatedOnTheDisplay)
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ztSmokeTestWindow";
    ASSERT_NE(RegisterClassExW(&wc), 0);

    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"zt smoke", WS_OVERLAPPEDWINDOW, 10, 10, 300,
                                200, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr) << "CreateWindowExW failed, error " << GetLastError();
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    // GetWindowRect gives the outer size with the frame, as does the size passed to
    // CreateWindowExW, so 300 by 200 comes back unchanged.
    RECT rc;
    ASSERT_TRUE(GetWindowRect(hwnd, &rc));
    EXPECT_EQ(rc.right - rc.left, 300);
    EXPECT_EQ(rc.bottom - rc.top, 200);

    wchar_t title[32];
    GetWindowTextW(hwnd, title, 32);
    EXPECT_STREQ(title, L"zt smoke");

    EXPECT_TRUE(DestroyWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwnd));
    // A class can be unregistered only once no window of it is left, so this comes after
    // DestroyWindow.
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}
