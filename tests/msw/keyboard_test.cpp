// Keys pressed through the system's input queue come out as key-down,
// key-up and character events with the library's key codes and the
// modifiers held; the char hook sees them first.
#include "zt/msw/keyboard.h"

#include "support/input_fixture.h"

namespace
{
class KeyboardTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        downs.Watch(win, ztEVT_KEY_DOWN);
        ups.Watch(win, ztEVT_KEY_UP);
        chars.Watch(win, ztEVT_CHAR);
    }

    ztEventRecorder<ztKeyEvent> downs, ups, chars;
};
} // namespace

TEST_F(KeyboardTest, FunctionKeyGivesItsCodeAndAnImmediateCharacter)
{
    // Key events carry the pointer position in client coordinates.
    POINT pt = {12, 34};
    ::ClientToScreen(hwnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
    Press(VK_F5);
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), 344);
    EXPECT_EQ(downs.events[0].GetRawKeyCode(), static_cast<unsigned>(VK_F5));
    EXPECT_EQ(downs.events[0].GetId(), 7);
    EXPECT_EQ(downs.events[0].GetEventObject(), win);
    EXPECT_EQ(downs.events[0].GetX(), 12);
    EXPECT_EQ(downs.events[0].GetY(), 34);
    ASSERT_EQ(chars.events.size(), 1u);
    EXPECT_EQ(chars.events[0].GetKeyCode(), 344);
    ASSERT_EQ(ups.events.size(), 1u);
    EXPECT_EQ(ups.events[0].GetKeyCode(), 344);
}

TEST_F(KeyboardTest, LetterGivesItsCodeAndTheCharacterOfTheShiftState)
{
    Press('A');
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), 'A');
    EXPECT_FALSE(downs.events[0].ShiftDown());
    ASSERT_EQ(chars.events.size(), 1u);
    EXPECT_EQ(chars.events[0].GetKeyCode(), 'a');
    EXPECT_EQ(chars.events[0].GetUnicodeKey(), L'a');

    Press('A', {VK_SHIFT});
    ASSERT_EQ(chars.events.size(), 2u);
    EXPECT_EQ(chars.events[1].GetKeyCode(), 'A');
    EXPECT_TRUE(chars.events[1].ShiftDown());
    EXPECT_TRUE(downs.events.back().ShiftDown());

    // Control+A is the control character, with Control down.
    Press('A', {VK_CONTROL});
    ASSERT_EQ(chars.events.size(), 3u);
    EXPECT_EQ(chars.events[2].GetKeyCode(), 1);
    EXPECT_TRUE(chars.events[2].ControlDown());
}

TEST_F(KeyboardTest, CursorKeysAreTheCursorBlockWhenExtendedAndTheNumericPadOtherwise)
{
    Press(VK_LEFT, {}, true);
    ASSERT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(downs.events[0].GetKeyCode(), ztK_LEFT);
    EXPECT_NE(downs.events[0].GetRawKeyFlags() & 0x1000000, 0u);

    Press(VK_LEFT, {}, false);
    ASSERT_EQ(downs.events.size(), 2u);
    EXPECT_EQ(downs.events[1].GetKeyCode(), ztK_KP_LEFT);
    EXPECT_EQ(downs.events[1].GetRawKeyFlags() & 0x1000000, 0u);

    // No WM_CHAR follows a cursor key: the immediate character event is
    // the cursor-block key in both cases.
    ASSERT_EQ(chars.events.size(), 2u);
    EXPECT_EQ(chars.events[0].GetKeyCode(), ztK_LEFT);
    EXPECT_EQ(chars.events[1].GetKeyCode(), ztK_LEFT);
}

TEST_F(KeyboardTest, HandledKeyDownSwallowsItsCharacter)
{
    downs.handle = true;
    Press('B');
    EXPECT_EQ(downs.events.size(), 1u);
    EXPECT_TRUE(chars.events.empty());
    // The next key is not swallowed.
    downs.handle = false;
    Press('C');
    ASSERT_EQ(chars.events.size(), 1u);
    EXPECT_EQ(chars.events[0].GetKeyCode(), 'c');
}

TEST_F(KeyboardTest, AltGrCharacterClearsControlAndAlt)
{
    // AltGr arrives as Control held plus the Alt context bit.
    BYTE state[256];
    ::GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
    ::SendMessageW(hwnd, WM_CHAR, L'@', 1 | (1 << 29));
    // A control key combination with Alt that is no character keeps them.
    ::SendMessageW(hwnd, WM_CHAR, 0x10, 1 | (1 << 29));
    state[VK_CONTROL] = 0;
    ::SetKeyboardState(state);

    ASSERT_EQ(chars.events.size(), 2u);
    EXPECT_EQ(chars.events[0].GetKeyCode(), '@');
    EXPECT_FALSE(chars.events[0].ControlDown());
    EXPECT_FALSE(chars.events[0].AltDown());
    EXPECT_TRUE(chars.events[1].ControlDown());
    EXPECT_TRUE(chars.events[1].AltDown());
}

TEST_F(KeyboardTest, AltComesFromTheContextCodeOfTheMessage)
{
    ::SendMessageW(hwnd, WM_SYSKEYDOWN, 'X', 1 | (1 << 29));
    ::SendMessageW(hwnd, WM_KEYDOWN, 'X', 1);
    ASSERT_EQ(downs.events.size(), 2u);
    EXPECT_TRUE(downs.events[0].AltDown());
    EXPECT_FALSE(downs.events[1].AltDown());
    EXPECT_EQ(downs.events[0].GetRawKeyFlags(), static_cast<unsigned>(1 | (1 << 29)));
}

TEST_F(KeyboardTest, ContextMenuKeyActsAsARightClickAtNoPosition)
{
    ztEventRecorder<ztMouseEvent> rightDowns, rightUps;
    rightDowns.Watch(win, ztEVT_RIGHT_DOWN);
    rightUps.Watch(win, ztEVT_RIGHT_UP);
    Press(VK_APPS, {}, true);
    ASSERT_EQ(rightDowns.events.size(), 1u);
    EXPECT_EQ(rightDowns.events[0].GetX(), -1);
    EXPECT_EQ(rightDowns.events[0].GetY(), -1);
    EXPECT_EQ(rightUps.events.size(), 1u);
    EXPECT_TRUE(ups.events.empty());
}

TEST_F(KeyboardTest, HotKeyCarriesItsIdentifierAndKeyCode)
{
    ztEventRecorder<ztKeyEvent> hotKeys;
    hotKeys.Watch(win, ztEVT_HOTKEY);
    ::SendMessageW(hwnd, WM_HOTKEY, 5, MAKELPARAM(MOD_CONTROL, VK_F3));
    ASSERT_EQ(hotKeys.events.size(), 1u);
    EXPECT_EQ(hotKeys.events[0].GetId(), 5);
    EXPECT_EQ(hotKeys.events[0].GetKeyCode(), ztK_F3);
}

TEST_F(KeyboardTest, FocusEventsNameTheOtherWindowAndTellTheParent)
{
    auto* other = new ztInputTestWindow(top.get(), 8, ztPoint(200, 30), ztSize(50, 50));
    ztEventRecorder<ztFocusEvent> kills, sets;
    ztEventRecorder<ztChildFocusEvent> childFocus;
    kills.Watch(win, ztEVT_KILL_FOCUS);
    sets.Watch(other, ztEVT_SET_FOCUS);
    childFocus.Watch(top.get(), ztEVT_CHILD_FOCUS);
    other->SetFocus();
    ASSERT_EQ(kills.events.size(), 1u);
    EXPECT_EQ(kills.events[0].GetWindow(), other);
    ASSERT_EQ(sets.events.size(), 1u);
    EXPECT_EQ(sets.events[0].GetWindow(), win);
    EXPECT_EQ(sets.events[0].GetId(), 8);
    ASSERT_EQ(childFocus.events.size(), 1u);
    EXPECT_EQ(childFocus.events[0].GetEventObject(), other);
    delete other;
}

TEST_F(KeyboardTest, KeyStateFollowsHeldKeys)
{
    Key(VK_SHIFT, true);
    Pump();
    EXPECT_TRUE(ztGetKeyState(ztK_SHIFT));
    Key(VK_SHIFT, false);
    Pump();
    EXPECT_FALSE(ztGetKeyState(ztK_SHIFT));
    EXPECT_FALSE(ztGetKeyState(ztK_F7));

    // The lock keys report whether they are on, not whether they are held.
    const bool capsBefore = ztGetKeyState(ztK_CAPITAL);
    Press(VK_CAPITAL);
    EXPECT_NE(ztGetKeyState(ztK_CAPITAL), capsBefore);
    Press(VK_CAPITAL);
    EXPECT_EQ(ztGetKeyState(ztK_CAPITAL), capsBefore);
}

TEST_F(KeyboardTest, LayoutKeysAreAskedOfTheSystem)
{
    // The punctuation keys carry the character the layout puts on them.
    for (int vk : {0xba, 0xbb, 0xbc, 0xbd, 0xbe, 0xbf, 0xc0, 0xdb, 0xdc, 0xdd, 0xde, 0xe2})
    {
        const int ch = static_cast<int>(::MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR));
        const int expected = ch < 0 ? 0 : ch;
        wchar_t uc = 1;
        EXPECT_EQ(ztMSWKeyboard::VKToZT(vk, 1, &uc), expected < 256 ? expected : 0) << vk;
        EXPECT_EQ(uc, static_cast<wchar_t>(expected)) << vk;
    }
    // Characters go back through the layout.
    EXPECT_EQ(ztMSWKeyboard::ZTToVK('Q'), ::VkKeyScanW(L'Q') & 0xff);
    bool extended = true;
    EXPECT_EQ(ztMSWKeyboard::ZTToVK(ztK_F5, &extended), VK_F5);
    EXPECT_FALSE(extended);
    EXPECT_EQ(ztMSWKeyboard::ZTToVK(ztK_HOME, &extended), VK_HOME);
    EXPECT_TRUE(extended);
    // Other keys are their own character and only letters and digits keep
    // their code.
    wchar_t uc = 0;
    EXPECT_EQ(ztMSWKeyboard::VKToZT('7', 1, &uc), '7');
    EXPECT_EQ(ztMSWKeyboard::VKToZT(0x88, 1, &uc), 0);
    EXPECT_EQ(uc, 0x88);
}

// --- the char hook -----------------------------------------------------------------

namespace
{
class CharHookTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        // Char-hook events travel up: the top window sees the child's keys.
        hooks.Watch(top.get(), ztEVT_CHAR_HOOK);
        ztSetKeyboardHook(true);
    }
    void TearDown() override
    {
        ztSetKeyboardHook(false);
        KeyboardTest::TearDown();
    }
    ztEventRecorder<ztKeyEvent> hooks;
};
} // namespace

TEST_F(CharHookTest, ProcessedHookConsumesTheKey)
{
    hooks.handle = true;
    Press('D');
    ASSERT_EQ(hooks.events.size(), 1u);
    EXPECT_EQ(hooks.events[0].GetKeyCode(), 'D');
    EXPECT_EQ(hooks.events[0].GetEventObject(), win);
    EXPECT_TRUE(downs.events.empty());
    EXPECT_TRUE(chars.events.empty());
}

TEST_F(CharHookTest, AllowNextLetsTheKeyGoOn)
{
    // The recorder handles the event after this handler allowed the key.
    hooks.handle = true;
    top->Bind(ztEVT_CHAR_HOOK,
              [](ztKeyEvent& e)
              {
                  e.DoAllowNextEvent();
                  e.Skip();
              });
    Press('E');
    EXPECT_EQ(hooks.events.size(), 1u);
    EXPECT_EQ(downs.events.size(), 1u);
    EXPECT_EQ(chars.events.size(), 1u);
}

TEST_F(CharHookTest, UnprocessedHookLeavesTheKey)
{
    Press(VK_F2);
    ASSERT_EQ(hooks.events.size(), 1u);
    EXPECT_EQ(hooks.events[0].GetKeyCode(), 341);
    EXPECT_EQ(downs.events.size(), 1u);
}

TEST_F(CharHookTest, CompositionCounterStaysAtZeroAndIsResetWithTheFocus)
{
    hooks.handle = true;
    // An end without a start does not count, so one start switches the
    // hook off.
    ::SendMessageW(hwnd, WM_IME_ENDCOMPOSITION, 0, 0);
    ::SendMessageW(hwnd, WM_IME_STARTCOMPOSITION, 0, 0);
    Press('F');
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_EQ(downs.events.size(), 1u);

    // The composing window loses the focus: the composition is over.
    ::SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
    Press('G');
    EXPECT_EQ(hooks.events.size(), 1u);

    // Likewise when the composing window is destroyed.
    auto* other = new ztInputTestWindow(top.get(), 8, ztPoint(0, 0), ztSize(10, 10));
    ::SendMessageW(other->GetHWND(), WM_IME_STARTCOMPOSITION, 0, 0);
    Press('H');
    EXPECT_EQ(hooks.events.size(), 1u);
    delete other;
    ::SetFocus(hwnd);
    Press('J');
    EXPECT_EQ(hooks.events.size(), 2u);
}
