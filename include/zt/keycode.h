// Key codes: the library's numbers for the keys of the keyboard (characters
// below 300 are their own code), the fixed table between them and the
// platform's virtual keys, and the keyboard queries built on it.
#ifndef ZT_KEYCODE_H
#define ZT_KEYCODE_H

#include "zt/defs.h"

enum ztKeyCode
{
    ztK_NONE = 0,
    ztK_BACK = 8,
    ztK_TAB = 9,
    ztK_RETURN = 13,
    ztK_ESCAPE = 27,
    ztK_SPACE = 32,
    ztK_DELETE = 127,

    ztK_START = 300,
    ztK_LBUTTON = 301,
    ztK_RBUTTON = 302,
    ztK_CANCEL = 303,
    ztK_MBUTTON = 304,
    ztK_CLEAR = 305,
    ztK_SHIFT = 306,
    ztK_ALT = 307,
    ztK_CONTROL = 308,
    ztK_MENU = 309,
    ztK_PAUSE = 310,
    ztK_CAPITAL = 311,
    ztK_END = 312,
    ztK_HOME = 313,
    ztK_LEFT = 314,
    ztK_UP = 315,
    ztK_RIGHT = 316,
    ztK_DOWN = 317,
    ztK_SELECT = 318,
    ztK_PRINT = 319,
    ztK_EXECUTE = 320,
    ztK_SNAPSHOT = 321,
    ztK_INSERT = 322,
    ztK_HELP = 323,
    ztK_NUMPAD0 = 324,
    ztK_NUMPAD1 = 325,
    ztK_NUMPAD2 = 326,
    ztK_NUMPAD3 = 327,
    ztK_NUMPAD4 = 328,
    ztK_NUMPAD5 = 329,
    ztK_NUMPAD6 = 330,
    ztK_NUMPAD7 = 331,
    ztK_NUMPAD8 = 332,
    ztK_NUMPAD9 = 333,
    ztK_MULTIPLY = 334,
    ztK_ADD = 335,
    ztK_SEPARATOR = 336,
    ztK_SUBTRACT = 337,
    ztK_DECIMAL = 338,
    ztK_DIVIDE = 339,
    ztK_F1 = 340,
    ztK_F2 = 341,
    ztK_F3 = 342,
    ztK_F4 = 343,
    ztK_F5 = 344,
    ztK_F6 = 345,
    ztK_F7 = 346,
    ztK_F8 = 347,
    ztK_F9 = 348,
    ztK_F10 = 349,
    ztK_F11 = 350,
    ztK_F12 = 351,
    ztK_F13 = 352,
    ztK_F14 = 353,
    ztK_F15 = 354,
    ztK_F16 = 355,
    ztK_F17 = 356,
    ztK_F18 = 357,
    ztK_F19 = 358,
    ztK_F20 = 359,
    ztK_F21 = 360,
    ztK_F22 = 361,
    ztK_F23 = 362,
    ztK_F24 = 363,
    ztK_NUM_LOCK = 364,
    ztK_SCROLL_LOCK = 365,
    ztK_PAGEUP = 366,
    ztK_PAGEDOWN = 367,
    ztK_KP_SPACE = 368,
    ztK_KP_TAB = 369,
    ztK_KP_ENTER = 370,
    ztK_KP_F1 = 371,
    ztK_KP_F2 = 372,
    ztK_KP_F3 = 373,
    ztK_KP_F4 = 374,
    ztK_KP_HOME = 375,
    ztK_KP_LEFT = 376,
    ztK_KP_UP = 377,
    ztK_KP_RIGHT = 378,
    ztK_KP_DOWN = 379,
    ztK_KP_PAGEUP = 380,
    ztK_KP_PAGEDOWN = 381,
    ztK_KP_END = 382,
    ztK_KP_BEGIN = 383,
    ztK_KP_INSERT = 384,
    ztK_KP_DELETE = 385,
    ztK_KP_EQUAL = 386,
    ztK_KP_MULTIPLY = 387,
    ztK_KP_ADD = 388,
    ztK_KP_SEPARATOR = 389,
    ztK_KP_SUBTRACT = 390,
    ztK_KP_DECIMAL = 391,
    ztK_KP_DIVIDE = 392,
    ztK_WINDOWS_LEFT = 393,
    ztK_WINDOWS_RIGHT = 394,
    ztK_WINDOWS_MENU = 395,
    ztK_COMMAND = ztK_CONTROL
};

// The layout-independent part of the key table, in the platform's
// virtual-key numbers (Win32 VK_ values). Keys whose code depends on the
// keyboard layout (letters, digits, punctuation) are not in it.
//
// Where a key message says its key is: the keys that exist both on the
// cursor block and on the numeric pad, and Enter, differ by it.
enum ztKeyOrigin
{
    // Nothing is known: the cursor-block key, the main Enter.
    ztKEY_ORIGIN_UNKNOWN,
    // The key has no extended flag: the numeric pad, the main Enter.
    ztKEY_ORIGIN_MAIN,
    // The extended flag is set: the cursor block, the numeric-pad Enter.
    ztKEY_ORIGIN_EXTENDED
};

// The key code of a virtual key; 0 when the table has no row.
ZTDLLIMPEXP int ztKeyCodeFromVirtualKey(int vk, ztKeyOrigin origin = ztKEY_ORIGIN_UNKNOWN);
// The virtual key of a key code and whether it is an extended key (the
// cursor-block keys, the numeric-pad Enter); 0 when the table has no row.
ZTDLLIMPEXP int ztVirtualKeyFromKeyCode(int keyCode, bool* isExtended = nullptr);

// Whether the key of a key code is down now; for Caps Lock, Num Lock and
// Scroll Lock whether it is toggled on.
ZTDLLIMPEXP bool ztGetKeyState(ztKeyCode key);

// Installs (true) or removes the keyboard hook through which every key
// pressed in this thread first reaches the focused window as a char-hook
// event.
ZTDLLIMPEXP void ztSetKeyboardHook(bool install);

#endif // ZT_KEYCODE_H
