#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/input/Keyboard.h"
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
    static constexpr rt::Int LEFT = platform::Keyboard::LEFT, UP = platform::Keyboard::UP,
                             RIGHT = platform::Keyboard::RIGHT, DOWN = platform::Keyboard::DOWN;
    static constexpr rt::Int ENTER = platform::Keyboard::ENTER;
    static constexpr rt::Int CONTROL = platform::Keyboard::CONTROL;
    static constexpr rt::Int COMMAND = platform::Keyboard::COMMAND;
    static constexpr rt::Int SPACE = platform::Keyboard::SPACE;
    static constexpr rt::Int SHIFT = platform::Keyboard::SHIFT;
    static constexpr rt::Int BACKSPACE = platform::Keyboard::BACKSPACE;
    static constexpr rt::Int CAPS_LOCK = platform::Keyboard::CAPS_LOCK;
    static constexpr rt::Int DELETE = platform::Keyboard::DELETE;
    static constexpr rt::Int END = platform::Keyboard::END;
    static constexpr rt::Int ESCAPE = platform::Keyboard::ESCAPE;
    static constexpr rt::Int HOME = platform::Keyboard::HOME;
    static constexpr rt::Int INSERT = platform::Keyboard::INSERT;
    static constexpr rt::Int TAB = platform::Keyboard::TAB;
    static constexpr rt::Int PAGE_DOWN = platform::Keyboard::PAGE_DOWN;
    static constexpr rt::Int PAGE_UP = platform::Keyboard::PAGE_UP;
    static constexpr rt::Int LEFT_SQUARE_BRACKET = platform::Keyboard::LEFTBRACKET;
    static constexpr rt::Int RIGHT_SQUARE_BRACKET = platform::Keyboard::RIGHTBRACKET;
    static constexpr rt::Int A = platform::Keyboard::A, B = platform::Keyboard::B, C = platform::Keyboard::C,
                             D = platform::Keyboard::D, E = platform::Keyboard::E, F = platform::Keyboard::F,
                             G = platform::Keyboard::G, H = platform::Keyboard::H, I = platform::Keyboard::I,
                             J = platform::Keyboard::J, K = platform::Keyboard::K, L = platform::Keyboard::L,
                             M = platform::Keyboard::M, N = platform::Keyboard::N, O = platform::Keyboard::O,
                             P = platform::Keyboard::P, Q = platform::Keyboard::Q, R = platform::Keyboard::R,
                             S = platform::Keyboard::S, T = platform::Keyboard::T, U = platform::Keyboard::U,
                             V = platform::Keyboard::V, W = platform::Keyboard::W, X = platform::Keyboard::X,
                             Y = platform::Keyboard::Y, Z = platform::Keyboard::Z;
    static constexpr rt::Int F1 = platform::Keyboard::F1, F2 = platform::Keyboard::F2, F3 = platform::Keyboard::F3,
                             F4 = platform::Keyboard::F4, F5 = platform::Keyboard::F5, F6 = platform::Keyboard::F6,
                             F7 = platform::Keyboard::F7, F8 = platform::Keyboard::F8, F9 = platform::Keyboard::F9,
                             F10 = platform::Keyboard::F10, F11 = platform::Keyboard::F11,
                             F12 = platform::Keyboard::F12, F13 = platform::Keyboard::F13,
                             F14 = platform::Keyboard::F14, F15 = platform::Keyboard::F15;
    static constexpr rt::Int DIGIT_0 = platform::Keyboard::NUMBER_0, DIGIT_1 = platform::Keyboard::NUMBER_1,
                             DIGIT_2 = platform::Keyboard::NUMBER_2, DIGIT_3 = platform::Keyboard::NUMBER_3,
                             DIGIT_4 = platform::Keyboard::NUMBER_4, DIGIT_5 = platform::Keyboard::NUMBER_5,
                             DIGIT_6 = platform::Keyboard::NUMBER_6, DIGIT_7 = platform::Keyboard::NUMBER_7,
                             DIGIT_8 = platform::Keyboard::NUMBER_8, DIGIT_9 = platform::Keyboard::NUMBER_9;
    static constexpr rt::Int NUMPAD_0 = platform::Keyboard::NUMPAD_0, NUMPAD_1 = platform::Keyboard::NUMPAD_1,
                             NUMPAD_2 = platform::Keyboard::NUMPAD_2, NUMPAD_3 = platform::Keyboard::NUMPAD_3,
                             NUMPAD_4 = platform::Keyboard::NUMPAD_4, NUMPAD_5 = platform::Keyboard::NUMPAD_5,
                             NUMPAD_6 = platform::Keyboard::NUMPAD_6, NUMPAD_7 = platform::Keyboard::NUMPAD_7,
                             NUMPAD_8 = platform::Keyboard::NUMPAD_8, NUMPAD_9 = platform::Keyboard::NUMPAD_9;
    static constexpr rt::Int NUMPAD_ADD = platform::Keyboard::NUMPAD_ADD;
    static constexpr rt::Int NUMPAD_DECIMAL = platform::Keyboard::NUMPAD_DECIMAL;
    static constexpr rt::Int NUMPAD_DIVIDE = platform::Keyboard::NUMPAD_DIVIDE;
    static constexpr rt::Int NUMPAD_ENTER = platform::Keyboard::NUMPAD_ENTER;
    static constexpr rt::Int NUMPAD_MULTIPLY = platform::Keyboard::NUMPAD_MULTIPLY;
    static constexpr rt::Int NUMPAD_SUBTRACT = platform::Keyboard::NUMPAD_SUBTRACT;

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
