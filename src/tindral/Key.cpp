#include "tindral/Key.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"

namespace tindral {

namespace {

// The settings' key names: each name once, with its code.
constexpr auto KEY_NAMES = rt::enumNames<rt::Int>({
    {"NUMBER_0",        48 },
    {"NUMBER_1",        49 },
    {"NUMBER_2",        50 },
    {"NUMBER_3",        51 },
    {"NUMBER_4",        52 },
    {"NUMBER_5",        53 },
    {"NUMBER_6",        54 },
    {"NUMBER_7",        55 },
    {"NUMBER_8",        56 },
    {"NUMBER_9",        57 },
    {"A",               65 },
    {"B",               66 },
    {"C",               67 },
    {"D",               68 },
    {"E",               69 },
    {"F",               70 },
    {"G",               71 },
    {"H",               72 },
    {"I",               73 },
    {"J",               74 },
    {"K",               75 },
    {"L",               76 },
    {"M",               77 },
    {"N",               78 },
    {"O",               79 },
    {"P",               80 },
    {"Q",               81 },
    {"R",               82 },
    {"S",               83 },
    {"T",               84 },
    {"U",               85 },
    {"V",               86 },
    {"W",               87 },
    {"X",               88 },
    {"Y",               89 },
    {"Z",               90 },
    {"NUMPAD_0",        96 },
    {"NUMPAD_1",        97 },
    {"NUMPAD_2",        98 },
    {"NUMPAD_3",        99 },
    {"NUMPAD_4",        100},
    {"NUMPAD_5",        101},
    {"NUMPAD_6",        102},
    {"NUMPAD_7",        103},
    {"NUMPAD_8",        104},
    {"NUMPAD_9",        105},
    {"NUMPAD_MULTIPLY", 106},
    {"NUMPAD_ADD",      107},
    {"NUMPAD_ENTER",    108},
    {"NUMPAD_SUBTRACT", 109},
    {"NUMPAD_DECIMAL",  110},
    {"NUMPAD_DIVIDE",   111},
    {"F1",              112},
    {"F2",              113},
    {"F3",              114},
    {"F4",              115},
    {"F5",              116},
    {"F6",              117},
    {"F7",              118},
    {"F8",              119},
    {"F9",              120},
    {"F10",             121},
    {"F11",             122},
    {"F12",             123},
    {"F13",             124},
    {"F14",             125},
    {"F15",             126},
    {"BACKSPACE",       8  },
    {"TAB",             9  },
    {"ENTER",           13 },
    {"COMMAND",         15 },
    {"SHIFT",           16 },
    {"CONTROL",         17 },
    {"ALTERNATE",       18 },
    {"BREAK",           19 },
    {"CAPS_LOCK",       20 },
    {"NUMPAD",          21 },
    {"ESCAPE",          27 },
    {"SPACE",           32 },
    {"PAGE_UP",         33 },
    {"PAGE_DOWN",       34 },
    {"END",             35 },
    {"HOME",            36 },
    {"LEFT",            37 },
    {"UP",              38 },
    {"RIGHT",           39 },
    {"DOWN",            40 },
    {"INSERT",          45 },
    {"DELETE",          46 },
    {"NUMLOCK",         144},
    {"SEMICOLON",       186},
    {"EQUAL",           187},
    {"COMMA",           188},
    {"MINUS",           189},
    {"PERIOD",          190},
    {"SLASH",           191},
    {"BACKQUOTE",       192},
    {"LEFTBRACKET",     219},
    {"BACKSLASH",       220},
    {"RIGHTBRACKET",    221},
    {"QUOTE",           222},
});

// Display names of the keys that are neither letters, function keys nor numeric-pad digits.
constexpr auto DISPLAY_NAMES = rt::enumNames<rt::Int>({
    {"BACKSPACE",       8  },
    {"TAB",             9  },
    {"ENTER",           13 },
    {"COMMAND",         15 },
    {"SHIFT",           16 },
    {"CONTROL",         17 },
    {"CAPS LOCK",       20 },
    {"ESCAPE",          27 },
    {"SPACE",           32 },
    {"PAGE UP",         33 },
    {"PAGE DOWN",       34 },
    {"END",             35 },
    {"HOME",            36 },
    {"LEFT",            37 },
    {"UP",              38 },
    {"RIGHT",           39 },
    {"DOWN",            40 },
    {"INSERT",          45 },
    {"DELETE",          46 },
    {"NUMPAD MULTIPLY", 106},
    {"NUMPAD ADD",      107},
    {"NUMPAD ENTER",    108},
    {"NUMPAD SUBTRACT", 109},
    {"NUMPAD DECIMAL",  110},
    {"NUMPAD DIVIDE",   111},
});

std::shared_ptr<rt::StringMap<rt::Int>> buildNameMap() {
    auto map = std::make_shared<rt::StringMap<rt::Int>>();
    for (const auto& row : KEY_NAMES) map->set(std::string(row.name), row.value);
    return map;
}

}  // namespace

std::shared_ptr<rt::StringMap<rt::Int>> Key::keyboardNameMap = buildNameMap();

std::span<const Key::Row> Key::keyNameRows() {
    return KEY_NAMES.rows;
}

std::span<const Key::Row> Key::displayNameRows() {
    return DISPLAY_NAMES.rows;
}

rt::Int Key::keyFromName(const std::string& name) {
    const rt::Int* code = keyboardNameMap ? keyboardNameMap->find(name) : nullptr;
    return code ? *code : 0;
}

std::string Key::nameOfKey(rt::Int code) {
    if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
    if (code >= 112 && code <= 126) return "F" + std::to_string(code - 111);
    if (code >= 96 && code <= 105) return "NUMPAD " + std::to_string(code - 96);
    if (auto name = DISPLAY_NAMES.name(code)) return std::string(*name);
    if (code < 0) return "";
    return rt::text::fromCharCode(code);
}

}  // namespace tindral

RT_CLASS_BEGIN(tindral::Key, "com.tindral.Key")
    RT_STATIC(keyboardNameMap);
    RT_STATIC_METHOD(keyFromName);
    RT_STATIC_METHOD(nameOfKey);
RT_CLASS_END()
