// The table between virtual keys and key codes, read both ways.
#include "zt/keycode.h"

#include <gtest/gtest.h>

namespace
{
// A virtual key with one code whatever its origin. The reverse lookup must report it as not
// extended.
struct DirectKey
{
    int vk;
    int code;
};

// Win32 virtual-key numbers and the key codes they must give.
const DirectKey kDirectKeys[] = {
    {0x03, 303}, {0x08, 8},   {0x09, 9},   {0x0c, 305}, {0x10, 306}, {0x11, 308}, {0x12, 307},
    {0x13, 310}, {0x14, 311}, {0x1b, 27},  {0x20, 32},  {0x29, 318}, {0x2a, 319}, {0x2b, 320},
    {0x2c, 321}, {0x2f, 323}, {0x5b, 393}, {0x5c, 394}, {0x5d, 395}, {0x6a, 387}, {0x6b, 388},
    {0x6d, 390}, {0x6e, 391}, {0x6f, 392}, {0x90, 364}, {0x91, 365}, {0x60, 324}, {0x69, 333},
    {0x70, 340}, {0x74, 344}, {0x87, 363},
};

// A virtual key shared by two physical keys, so the origin has to pick the code: 0x24 gives 313 as
// an extended key and 375 as a main one.
struct TwinKey
{
    int vk;
    int cursorCode;
    int numPadCode;
};

// The keys that exist on the cursor block and on the numeric pad.
const TwinKey kTwinKeys[] = {
    {0x21, 366, 380}, {0x22, 367, 381}, {0x23, 312, 382}, {0x24, 313, 375}, {0x25, 314, 376},
    {0x26, 315, 377}, {0x27, 316, 378}, {0x28, 317, 379}, {0x2d, 322, 384}, {0x2e, 127, 385},
};
} // namespace

TEST(KeyCodes, DirectKeysMapBothWaysWithoutTheExtendedFlag)
{
    for (const DirectKey& key : kDirectKeys)
    {
        // The rows share the same assertions, so the trace is what tells which virtual key failed.
        SCOPED_TRACE(key.vk);
        for (ztKeyOrigin origin : {ztKEY_ORIGIN_UNKNOWN, ztKEY_ORIGIN_MAIN, ztKEY_ORIGIN_EXTENDED})
            EXPECT_EQ(ztKeyCodeFromVirtualKey(key.vk, origin), key.code);
        // Starts as true so that the check for false proves the call wrote the flag.
        bool extended = true;
        EXPECT_EQ(ztVirtualKeyFromKeyCode(key.code, &extended), key.vk);
        EXPECT_FALSE(extended);
    }
}

TEST(KeyCodes, CursorBlockAndNumericPadTwinsDifferByTheExtendedFlag)
{
    for (const TwinKey& key : kTwinKeys)
    {
        SCOPED_TRACE(key.vk);
        EXPECT_EQ(ztKeyCodeFromVirtualKey(key.vk, ztKEY_ORIGIN_EXTENDED), key.cursorCode);
        // Without a known origin the cursor block wins: 0x25 gives 314, not 376.
        EXPECT_EQ(ztKeyCodeFromVirtualKey(key.vk, ztKEY_ORIGIN_UNKNOWN), key.cursorCode);
        EXPECT_EQ(ztKeyCodeFromVirtualKey(key.vk, ztKEY_ORIGIN_MAIN), key.numPadCode);

        bool extended = false;
        EXPECT_EQ(ztVirtualKeyFromKeyCode(key.cursorCode, &extended), key.vk);
        EXPECT_TRUE(extended);
        // The flag is still true from the lookup before, so this call has to reset it.
        EXPECT_EQ(ztVirtualKeyFromKeyCode(key.numPadCode, &extended), key.vk);
        EXPECT_FALSE(extended);
    }
}

TEST(KeyCodes, EnterIsTheNumericPadEnterOnlyWithTheExtendedFlag)
{
    // Enter can't be a row of kTwinKeys: there the unknown origin follows the extended key, here
    // it follows the main one.
    EXPECT_EQ(ztKeyCodeFromVirtualKey(0x0d, ztKEY_ORIGIN_UNKNOWN), ztK_RETURN);
    EXPECT_EQ(ztKeyCodeFromVirtualKey(0x0d, ztKEY_ORIGIN_MAIN), ztK_RETURN);
    EXPECT_EQ(ztKeyCodeFromVirtualKey(0x0d, ztKEY_ORIGIN_EXTENDED), ztK_KP_ENTER);

    bool extended = true;
    EXPECT_EQ(ztVirtualKeyFromKeyCode(ztK_RETURN, &extended), 0x0d);
    EXPECT_FALSE(extended);
    EXPECT_EQ(ztVirtualKeyFromKeyCode(ztK_KP_ENTER, &extended), 0x0d);
    EXPECT_TRUE(extended);
}

TEST(KeyCodes, LayoutKeysAndUnknownCodesAreNotInTheTable)
{
    // Letters, digits and punctuation depend on the layout; the mouse
    // buttons and the numeric-pad keys without a virtual key have none.
    for (int vk : {int('A'), int('Z'), int('0'), int('9'), 0xba, 0xe2, 0x01, 0x88, 0xff})
        EXPECT_EQ(ztKeyCodeFromVirtualKey(vk, ztKEY_ORIGIN_UNKNOWN), 0) << vk;
    // A null flag pointer is accepted, at least for codes that aren't found. ztK_WINDOWS_MENU + 1
    // and -1 try codes past that key and below zero.
    for (int code : {int('A'), int(ztK_NONE), int(ztK_LBUTTON), int(ztK_KP_SPACE),
                     int(ztK_KP_BEGIN), ztK_WINDOWS_MENU + 1, -1})
        EXPECT_EQ(ztVirtualKeyFromKeyCode(code, nullptr), 0) << code;
}
