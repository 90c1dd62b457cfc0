/*
 * Lists the numeric key codes that input events use, as compile-time constants with no behaviour
 * of their own. The codes name keys, not characters, which events carry separately in `charCode`.
 * Some happen to equal ASCII values and others do not, so a code must not be printed or compared
 * as text.
 */
#pragma once

#include <cstdint>

namespace platform {

// The key codes that keyboard events carry. A key with no code of its own is reported above
// `FIRST_UNNAMED_CODE`, so input code that handles only the named keys can ignore it by value.
struct Keyboard {
    static constexpr std::int32_t BACKSPACE = 8;
    static constexpr std::int32_t TAB = 9;
    static constexpr std::int32_t ENTER = 13;
    static constexpr std::int32_t COMMAND = 15;
    // Each modifier has one code for both sides of the keyboard; the event's `keyLocation` is a
    // separate field.
    static constexpr std::int32_t SHIFT = 16;
    static constexpr std::int32_t CONTROL = 17;
    static constexpr std::int32_t ALTERNATE = 18;
    static constexpr std::int32_t BREAK = 19;
    static constexpr std::int32_t CAPS_LOCK = 20;
    static constexpr std::int32_t NUMPAD = 21;
    static constexpr std::int32_t ESCAPE = 27;
    static constexpr std::int32_t SPACE = 32;
    static constexpr std::int32_t PAGE_UP = 33;
    static constexpr std::int32_t PAGE_DOWN = 34;
    static constexpr std::int32_t END = 35;
    static constexpr std::int32_t HOME = 36;
    // These four are consecutive, but 37 to 40 are also the ASCII codes of punctuation, one reason
    // not to read a key code as a character.
    static constexpr std::int32_t LEFT = 37;
    static constexpr std::int32_t UP = 38;
    static constexpr std::int32_t RIGHT = 39;
    static constexpr std::int32_t DOWN = 40;
    static constexpr std::int32_t INSERT = 45;
    static constexpr std::int32_t DELETE = 46;
    // Consecutive and equal to the ASCII digits, so code - NUMBER_0 gives the digit: 55 - 48 = 7.
    static constexpr std::int32_t NUMBER_0 = 48, NUMBER_1 = 49, NUMBER_2 = 50, NUMBER_3 = 51, NUMBER_4 = 52,
                                  NUMBER_5 = 53, NUMBER_6 = 54, NUMBER_7 = 55, NUMBER_8 = 56, NUMBER_9 = 57;
    // Equal to the ASCII capitals, so compare with 'D' (68), not 'd' (100).
    static constexpr std::int32_t A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74,
                                  K = 75, L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84,
                                  U = 85, V = 86, W = 87, X = 88, Y = 89, Z = 90;
    // Kept apart from the top row: a check for NUMBER_5 (53) does not match NUMPAD_5 (101).
    static constexpr std::int32_t NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99, NUMPAD_4 = 100,
                                  NUMPAD_5 = 101, NUMPAD_6 = 102, NUMPAD_7 = 103, NUMPAD_8 = 104, NUMPAD_9 = 105;
    static constexpr std::int32_t NUMPAD_MULTIPLY = 106;
    static constexpr std::int32_t NUMPAD_ADD = 107;
    // Differs from ENTER (13), so code that wants either key must test both.
    static constexpr std::int32_t NUMPAD_ENTER = 108;
    static constexpr std::int32_t NUMPAD_SUBTRACT = 109;
    static constexpr std::int32_t NUMPAD_DECIMAL = 110;
    static constexpr std::int32_t NUMPAD_DIVIDE = 111;
    // Consecutive, so F1 + 4 is F5, 116.
    static constexpr std::int32_t F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
                                  F9 = 120, F10 = 121, F11 = 122, F12 = 123, F13 = 124, F14 = 125, F15 = 126;
    static constexpr std::int32_t NUMLOCK = 144;
    // From here on the punctuation codes differ from ASCII, where a semicolon is 59.
    static constexpr std::int32_t SEMICOLON = 186;
    static constexpr std::int32_t EQUAL = 187;
    static constexpr std::int32_t COMMA = 188;
    static constexpr std::int32_t MINUS = 189;
    static constexpr std::int32_t PERIOD = 190;
    static constexpr std::int32_t SLASH = 191;
    static constexpr std::int32_t BACKQUOTE = 192;
    static constexpr std::int32_t LEFTBRACKET = 219;
    static constexpr std::int32_t BACKSLASH = 220;
    static constexpr std::int32_t RIGHTBRACKET = 221;
    static constexpr std::int32_t QUOTE = 222;

    // Unnamed keys get FIRST_UNNAMED_CODE + their physical position (scancode), so each stays distinct.
    static constexpr std::int32_t FIRST_UNNAMED_CODE = 7001;
};

}  // namespace platform
