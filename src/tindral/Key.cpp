/*
 * Translates between key codes and two sets of names, both derived from the single KEYS list so
 * that they cannot drift apart. At compile time the list is split into name-to-code rows for every
 * key and display rows for the keys that have a display text. The first set fills a map at
 * startup, which keyFromName searches; nameOfKey scans the second and falls back to the character
 * of the code. To add a key, add a row to KEYS and the rest follows.
 */
#include "tindral/Key.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace tindral {

namespace {

using K = platform::Keyboard;

// A key with no display name of its own shows as the character of its code.
constexpr std::string_view NONE;

// Every named key: its code, the name the settings write it in (exact, case-sensitive; each name once) and the name
// it is shown by.
struct KeyRow {
    // Taken from the platform's keyboard constants, so it matches the codes those constants stand
    // for.
    rt::Int code;
    // Looked up as written, with underscores: "PAGE_UP" is found, "PAGE UP" is not.
    std::string_view name;
    // May be empty, which keeps the key out of the display rows altogether.
    std::string_view display;
};

// clang-format off
constexpr KeyRow KEYS[] = {
    {K::NUMBER_0,        "NUMBER_0",        NONE},
    {K::NUMBER_1,        "NUMBER_1",        NONE},
    {K::NUMBER_2,        "NUMBER_2",        NONE},
    {K::NUMBER_3,        "NUMBER_3",        NONE},
    {K::NUMBER_4,        "NUMBER_4",        NONE},
    {K::NUMBER_5,        "NUMBER_5",        NONE},
    {K::NUMBER_6,        "NUMBER_6",        NONE},
    {K::NUMBER_7,        "NUMBER_7",        NONE},
    {K::NUMBER_8,        "NUMBER_8",        NONE},
    {K::NUMBER_9,        "NUMBER_9",        NONE},
    {K::A,               "A",               "A"},
    {K::B,               "B",               "B"},
    {K::C,               "C",               "C"},
    {K::D,               "D",               "D"},
    {K::E,               "E",               "E"},
    {K::F,               "F",               "F"},
    {K::G,               "G",               "G"},
    {K::H,               "H",               "H"},
    {K::I,               "I",               "I"},
    {K::J,               "J",               "J"},
    {K::K,               "K",               "K"},
    {K::L,               "L",               "L"},
    {K::M,               "M",               "M"},
    {K::N,               "N",               "N"},
    {K::O,               "O",               "O"},
    {K::P,               "P",               "P"},
    {K::Q,               "Q",               "Q"},
    {K::R,               "R",               "R"},
    {K::S,               "S",               "S"},
    {K::T,               "T",               "T"},
    {K::U,               "U",               "U"},
    {K::V,               "V",               "V"},
    {K::W,               "W",               "W"},
    {K::X,               "X",               "X"},
    {K::Y,               "Y",               "Y"},
    {K::Z,               "Z",               "Z"},
    {K::NUMPAD_0,        "NUMPAD_0",        "NUMPAD 0"},
    {K::NUMPAD_1,        "NUMPAD_1",        "NUMPAD 1"},
    {K::NUMPAD_2,        "NUMPAD_2",        "NUMPAD 2"},
    {K::NUMPAD_3,        "NUMPAD_3",        "NUMPAD 3"},
    {K::NUMPAD_4,        "NUMPAD_4",        "NUMPAD 4"},
    {K::NUMPAD_5,        "NUMPAD_5",        "NUMPAD 5"},
    {K::NUMPAD_6,        "NUMPAD_6",        "NUMPAD 6"},
    {K::NUMPAD_7,        "NUMPAD_7",        "NUMPAD 7"},
    {K::NUMPAD_8,        "NUMPAD_8",        "NUMPAD 8"},
    {K::NUMPAD_9,        "NUMPAD_9",        "NUMPAD 9"},
    {K::NUMPAD_MULTIPLY, "NUMPAD_MULTIPLY", "NUMPAD MULTIPLY"},
    {K::NUMPAD_ADD,      "NUMPAD_ADD",      "NUMPAD ADD"},
    {K::NUMPAD_ENTER,    "NUMPAD_ENTER",    "NUMPAD ENTER"},
    {K::NUMPAD_SUBTRACT, "NUMPAD_SUBTRACT", "NUMPAD SUBTRACT"},
    {K::NUMPAD_DECIMAL,  "NUMPAD_DECIMAL",  "NUMPAD DECIMAL"},
    {K::NUMPAD_DIVIDE,   "NUMPAD_DIVIDE",   "NUMPAD DIVIDE"},
    {K::F1,              "F1",              "F1"},
    {K::F2,              "F2",              "F2"},
    {K::F3,              "F3",              "F3"},
    {K::F4,              "F4",              "F4"},
    {K::F5,              "F5",              "F5"},
    {K::F6,              "F6",              "F6"},
    {K::F7,              "F7",              "F7"},
    {K::F8,              "F8",              "F8"},
    {K::F9,              "F9",              "F9"},
    {K::F10,             "F10",             "F10"},
    {K::F11,             "F11",             "F11"},
    {K::F12,             "F12",             "F12"},
    {K::F13,             "F13",             "F13"},
    {K::F14,             "F14",             "F14"},
    {K::F15,             "F15",             "F15"},
    {K::BACKSPACE,       "BACKSPACE",       "BACKSPACE"},
    {K::TAB,             "TAB",             "TAB"},
    {K::ENTER,           "ENTER",           "ENTER"},
    {K::COMMAND,         "COMMAND",         "COMMAND"},
    {K::SHIFT,           "SHIFT",           "SHIFT"},
    {K::CONTROL,         "CONTROL",         "CONTROL"},
    {K::ALTERNATE,       "ALTERNATE",       NONE},
    {K::BREAK,           "BREAK",           NONE},
    {K::CAPS_LOCK,       "CAPS_LOCK",       "CAPS LOCK"},
    {K::NUMPAD,          "NUMPAD",          NONE},
    {K::ESCAPE,          "ESCAPE",          "ESCAPE"},
    {K::SPACE,           "SPACE",           "SPACE"},
    {K::PAGE_UP,         "PAGE_UP",         "PAGE UP"},
    {K::PAGE_DOWN,       "PAGE_DOWN",       "PAGE DOWN"},
    {K::END,             "END",             "END"},
    {K::HOME,            "HOME",            "HOME"},
    {K::LEFT,            "LEFT",            "LEFT"},
    {K::UP,              "UP",              "UP"},
    {K::RIGHT,           "RIGHT",           "RIGHT"},
    {K::DOWN,            "DOWN",            "DOWN"},
    {K::INSERT,          "INSERT",          "INSERT"},
    {K::DELETE,          "DELETE",          "DELETE"},
    {K::NUMLOCK,         "NUMLOCK",         NONE},
    {K::SEMICOLON,       "SEMICOLON",       NONE},
    {K::EQUAL,           "EQUAL",           NONE},
    {K::COMMA,           "COMMA",           NONE},
    {K::MINUS,           "MINUS",           NONE},
    {K::PERIOD,          "PERIOD",          NONE},
    {K::SLASH,           "SLASH",           NONE},
    {K::BACKQUOTE,       "BACKQUOTE",       NONE},
    {K::LEFTBRACKET,     "LEFTBRACKET",     NONE},
    {K::BACKSLASH,       "BACKSLASH",       NONE},
    {K::RIGHTBRACKET,    "RIGHTBRACKET",    NONE},
    {K::QUOTE,           "QUOTE",           NONE},
};
// clang-format on

constexpr std::size_t DISPLAYED = std::ranges::count_if(KEYS, [](const KeyRow& k) { return !k.display.empty(); });

// Built during compilation and kept for the whole run, so spans over it stay valid and it is ready
// before any static initializer runs. The name views point at string literals and own nothing.
constexpr auto KEY_NAMES = [] {
    std::array<Key::Row, std::size(KEYS)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = {KEYS[i].name, KEYS[i].code};
    return rows;
}();

// The array size comes from DISPLAYED, so the filter below must use the same test as that count.
// If it let more rows through, the write past the end would stop compilation; if fewer, blank rows
// with code 0 would remain at the end and nameOfKey(0) would match one.
constexpr auto DISPLAY_NAMES = [] {
    std::array<Key::Row, DISPLAYED> rows{};
    std::size_t i = 0;
    // The target index moves only for rows that are kept: the ten NUMBER rows are skipped, so "A"
    // lands at index 0 although it is the eleventh row of KEYS.
    for (const KeyRow& k : KEYS)
        if (!k.display.empty()) rows[i++] = {k.display, k.code};
    return rows;
}();

std::shared_ptr<rt::StringMap<rt::Int>> buildNameMap() {
    auto map = std::make_shared<rt::StringMap<rt::Int>>();
    // The map is keyed by std::string, so each view is copied into an owning string first.
    for (const auto& row : KEY_NAMES) map->set(std::string(row.name), row.value);
    return map;
}

}  // namespace

// Filled during static initialization. Until then the pointer is null, a state keyFromName handles
// by answering 0.
std::shared_ptr<rt::StringMap<rt::Int>> Key::keyboardNameMap = buildNameMap();

// The span is a view of the constant array in KEYS order; callers neither own nor free it.
std::span<const Key::Row> Key::keyNameRows() {
    return KEY_NAMES;
}

std::span<const Key::Row> Key::displayNameRows() {
    return DISPLAY_NAMES;
}

// The match is exact, so "left" gives 0 while "LEFT" gives its code. Display texts are not
// accepted unless they equal the key name: "F1" works both ways, but the "PAGE UP" that nameOfKey
// returns gives 0 here.
rt::Int Key::keyFromName(const std::string& name) {
    // find yields a pointer to the stored value, or null when the name is absent, so a missing
    // name is told apart before it is turned into 0.
    const rt::Int* code = keyboardNameMap ? keyboardNameMap->find(name) : nullptr;
    return code ? *code : 0;
}

// Searches the display rows in order and returns the first with this code. The table has to come
// before the character fallback, or a key such as F1 would show as whatever character shares its
// number.
std::string Key::nameOfKey(rt::Int code) {
    for (const Row& row : DISPLAY_NAMES)
        if (row.value == code) return std::string(row.name);
    // Stops a negative code such as ANY (-1) from reaching the character conversion.
    if (code < 0) return "";
    // Serves keys without a display text as well as codes that are in no row; code 49, when no
    // display row holds it, becomes "1".
    return rt::text::fromCharCode(code);
}

}  // namespace tindral

// Only the map and the two lookups are reachable by name; the key constants and the row spans are
// for C++ callers.
RT_CLASS_BEGIN(tindral::Key)
    RT_STATIC(keyboardNameMap);
    RT_STATIC_METHOD(keyFromName);
    RT_STATIC_METHOD(nameOfKey);
RT_CLASS_END()
