#pragma once

#include <memory>
#include <span>
#include <string>

#include "runtime/Class.h"
#include "runtime/EnumNames.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral {

// The engine's key codes: the codes keyboard events carry, the names the settings' key mapping is written in
// ("LEFT", "A", "NUMBER_1"), and a display name per code ("PAGE UP", "NUMPAD 0").
class Key : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int ANY = -1;
    static constexpr rt::Int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
    static constexpr rt::Int ENTER = 13;
    static constexpr rt::Int CONTROL = 17;
    static constexpr rt::Int COMMAND = 15;
    static constexpr rt::Int SPACE = 32;
    static constexpr rt::Int SHIFT = 16;
    static constexpr rt::Int BACKSPACE = 8;
    static constexpr rt::Int CAPS_LOCK = 20;
    static constexpr rt::Int DELETE = 46;
    static constexpr rt::Int END = 35;
    static constexpr rt::Int ESCAPE = 27;
    static constexpr rt::Int HOME = 36;
    static constexpr rt::Int INSERT = 45;
    static constexpr rt::Int TAB = 9;
    static constexpr rt::Int PAGE_DOWN = 34;
    static constexpr rt::Int PAGE_UP = 33;
    static constexpr rt::Int LEFT_SQUARE_BRACKET = 219;
    static constexpr rt::Int RIGHT_SQUARE_BRACKET = 221;
    static constexpr rt::Int A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74, K = 75,
                             L = 76, M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84, U = 85, V = 86,
                             W = 87, X = 88, Y = 89, Z = 90;
    static constexpr rt::Int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                             F10 = 121, F11 = 122, F12 = 123, F13 = 124, F14 = 125, F15 = 126;
    static constexpr rt::Int DIGIT_0 = 48, DIGIT_1 = 49, DIGIT_2 = 50, DIGIT_3 = 51, DIGIT_4 = 52, DIGIT_5 = 53,
                             DIGIT_6 = 54, DIGIT_7 = 55, DIGIT_8 = 56, DIGIT_9 = 57;
    static constexpr rt::Int NUMPAD_0 = 96, NUMPAD_1 = 97, NUMPAD_2 = 98, NUMPAD_3 = 99, NUMPAD_4 = 100, NUMPAD_5 = 101,
                             NUMPAD_6 = 102, NUMPAD_7 = 103, NUMPAD_8 = 104, NUMPAD_9 = 105;
    static constexpr rt::Int NUMPAD_ADD = 107;
    static constexpr rt::Int NUMPAD_DECIMAL = 110;
    static constexpr rt::Int NUMPAD_DIVIDE = 111;
    static constexpr rt::Int NUMPAD_ENTER = 108;
    static constexpr rt::Int NUMPAD_MULTIPLY = 106;
    static constexpr rt::Int NUMPAD_SUBTRACT = 109;

    // One row of the name tables: a name and its key code.
    using Row = rt::NameRow<rt::Int>;

    // The settings' key names (exact and case-sensitive) and their codes; built once, never changed.
    static std::shared_ptr<rt::StringMap<rt::Int>> keyboardNameMap;

    // The code of a key name; 0 for a name the map lacks.
    static rt::Int keyFromName(const std::string& name);
    // The display name of a code: "A", "F1", "NUMPAD 0", "PAGE UP", else the one-character text of the code
    // ("" for a negative code, which is no character).
    static std::string nameOfKey(rt::Int code);
    // The key-name rows keyboardNameMap is built from, and the display-name rows of nameOfKey.
    static std::span<const Row> keyNameRows();
    static std::span<const Row> displayNameRows();
};

}  // namespace tindral
