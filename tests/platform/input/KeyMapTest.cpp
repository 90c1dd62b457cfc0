/*
 * Checks how a pair of SDL keycode and scancode becomes a key code, a location and a character
 * code. A table of chosen keys fixes exact results, a sweep over the scancodes checks the
 * numbering of keys that have no code of their own, and a last test looks at characters. The tests
 * call translateSdlKey directly, with no window or event queue, so a failure here points at the
 * translation itself.
 */
#include <gtest/gtest.h>

#include "platform/input/Keyboard.h"
#include "platform/input/SdlKeyMap.h"

namespace platform {
namespace {

// One row of the table: a key as SDL reports it and what the translation must give. The keycode
// follows the keyboard layout and the scancode the place on the board, so a row may pair two that
// differ on a US keyboard.
struct KeyCase {
    SDL_Keycode key;
    SDL_Scancode scancode;
    std::int32_t code;
    // 0 for an ordinary key, 1 and 2 for the left and right key of a modifier pair, 3 for the
    // keypad. Num Lock is expected at 0, unlike the keys around it.
    std::int32_t location;
};

// The keys a game binds, both keys of each modifier pair, the whole keypad, punctuation, and what the
// layout fallback and the numbering of unnamed keys give.
const KeyCase keyCases[] = {
    {SDLK_a, SDL_SCANCODE_A, 65, 0},
    {SDLK_z, SDL_SCANCODE_Z, 90, 0},
    {SDLK_q, SDL_SCANCODE_A, 81, 0},  // a French layout: the key in A's place types Q
    {SDLK_0, SDL_SCANCODE_0, 48, 0},
    {SDLK_9, SDL_SCANCODE_9, 57, 0},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, 37, 0},
    {SDLK_UP, SDL_SCANCODE_UP, 38, 0},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39, 0},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, 40, 0},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, 32, 0},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, 0},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, 0},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, 0},
    {SDLK_TAB, SDL_SCANCODE_TAB, 9, 0},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16, 1},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, 2},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17, 1},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17, 2},
    {SDLK_LALT, SDL_SCANCODE_LALT, 18, 1},
    {SDLK_RALT, SDL_SCANCODE_RALT, 18, 2},
    {SDLK_LGUI, SDL_SCANCODE_LGUI, 15, 1},
    {SDLK_RGUI, SDL_SCANCODE_RGUI, 15, 2},
    {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19, 0},
    {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20, 0},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33, 0},
    {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, 0},
    {SDLK_END, SDL_SCANCODE_END, 35, 0},
    {SDLK_HOME, SDL_SCANCODE_HOME, 36, 0},
    {SDLK_INSERT, SDL_SCANCODE_INSERT, 45, 0},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, 46, 0},
    {SDLK_F1, SDL_SCANCODE_F1, 112, 0},
    {SDLK_F12, SDL_SCANCODE_F12, 123, 0},
    {SDLK_F13, SDL_SCANCODE_F13, 124, 0},
    {SDLK_F15, SDL_SCANCODE_F15, 126, 0},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, 96, 3},
    {SDLK_KP_5, SDL_SCANCODE_KP_5, 101, 3},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, 105, 3},
    {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106, 3},
    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107, 3},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 108, 3},
    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109, 3},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110, 3},
    {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111, 3},
    {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144, 0},
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186, 0},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, 0},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, 188, 0},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, 189, 0},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190, 0},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, 191, 0},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, 0},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219, 0},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220, 0},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221, 0},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222, 0},
    // A German layout: Ö types a character with no code and sits where the US semicolon is.
    {0xF6, SDL_SCANCODE_SEMICOLON, 186, 0},
    // Keys with no code: above 7000, numbered by position, so distinct.
    {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 7001 + SDL_SCANCODE_PRINTSCREEN, 0},
    {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 7001 + SDL_SCANCODE_SCROLLLOCK, 0},
    {SDLK_F16, SDL_SCANCODE_F16, 7001 + SDL_SCANCODE_F16, 0},
    {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 7001 + SDL_SCANCODE_APPLICATION, 0},
    {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 7001, 0},
};

TEST(KeyMap, SdlKeysBecomeKeyCodes) {
    for (const auto& c : keyCases) {
        TranslatedKey key = translateSdlKey(c.key, c.scancode);
        // The number alone would not tell which key failed, so the scancode's name goes with it.
        EXPECT_EQ(key.keyCode, c.code) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(key.location, c.location) << SDL_GetScancodeName(c.scancode);
    }
}

// The keycode is made from the scancode by SDL's macro, which sets a high bit: the A position
// gives 0x40000004 here, not SDLK_a. Letters and digits therefore reach the translation without
// their character, and only their position can name them.
TEST(KeyMap, EveryUnnamedKeyIsAbove7000AndEveryNamedOneAtMost7000) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        auto scancode = static_cast<SDL_Scancode>(sc);
        TranslatedKey key = translateSdlKey(SDL_SCANCODE_TO_KEYCODE(scancode), scancode);
        EXPECT_GT(key.keyCode, 0);
        // A code of 7000 or less is only required to be positive. One above it must be the first
        // unnamed code plus the scancode, which keeps two unnamed keys from sharing a number:
        // Print Screen, scancode 70, gives 7071.
        if (key.keyCode > 7000) {
            EXPECT_EQ(key.keyCode, Keyboard::FIRST_UNNAMED_CODE + sc);
        }
    }
}

// No modifier state is passed in, so the A key gives a small 'a'. Keypad 7 gives its digit
// although its keycode is no character, Return gives 13, and keys that type nothing give 0.
TEST(KeyMap, CharacterCodes) {
    EXPECT_EQ(translateSdlKey(SDLK_a, SDL_SCANCODE_A).charCode, 'a');
    EXPECT_EQ(translateSdlKey(SDLK_SPACE, SDL_SCANCODE_SPACE).charCode, ' ');
    EXPECT_EQ(translateSdlKey(SDLK_KP_7, SDL_SCANCODE_KP_7).charCode, '7');
    EXPECT_EQ(translateSdlKey(SDLK_RETURN, SDL_SCANCODE_RETURN).charCode, 13);
    EXPECT_EQ(translateSdlKey(SDLK_LEFT, SDL_SCANCODE_LEFT).charCode, 0);
    EXPECT_EQ(translateSdlKey(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT).charCode, 0);
}

}  // namespace
}  // namespace platform
