/*
 * Maps one SDL key, given as keycode and scancode, to a key code, a location and a character.
 * translateSdlKey looks the keycode up first, then retries with the keycode that the same position
 * has on a US layout, and at last makes a number from the scancode. Between these steps 0 means
 * that no code was found, so it cannot serve as a real code. The character is worked out last
 * because it depends on the code finally chosen. The functions keep no state between calls.
 */
#include "platform/input/SdlKeyMap.h"

namespace platform {

namespace {

using K = Keyboard;

// The range checks rely on both sides numbering these keys in unbroken runs: SDLK_c is 99 and
// SDLK_a is 97, so it gives K::A + 2.
std::int32_t codeOfKeycode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return K::A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return K::NUMBER_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return K::F1 + (key - SDLK_F1);
    // SDL numbers F13 and up apart from F1 to F12, so they need a range of their own to continue
    // the run: F14 gives K::F1 + 13. F16 and later match nothing here and end up numbered by
    // scancode.
    if (key >= SDLK_F13 && key <= SDLK_F15) return K::F1 + 12 + (key - SDLK_F13);
    // SDL puts keypad 0 after keypad 9, so the range starts at 1 and the zero has its own case
    // below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return K::NUMPAD_0 + 1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE:
            return K::BACKSPACE;
        case SDLK_TAB:
            return K::TAB;
        case SDLK_RETURN:
        case SDLK_RETURN2:
            return K::ENTER;
        // Left and right modifiers share one code; locationOf tells the two sides apart.
        case SDLK_LGUI:
        case SDLK_RGUI:
            return K::COMMAND;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return K::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return K::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return K::ALTERNATE;
        case SDLK_PAUSE:
            return K::BREAK;
        case SDLK_CAPSLOCK:
            return K::CAPS_LOCK;
        case SDLK_ESCAPE:
            return K::ESCAPE;
        case SDLK_SPACE:
            return K::SPACE;
        case SDLK_PAGEUP:
            return K::PAGE_UP;
        case SDLK_PAGEDOWN:
            return K::PAGE_DOWN;
        case SDLK_END:
            return K::END;
        case SDLK_HOME:
            return K::HOME;
        case SDLK_LEFT:
            return K::LEFT;
        case SDLK_UP:
            return K::UP;
        case SDLK_RIGHT:
            return K::RIGHT;
        case SDLK_DOWN:
            return K::DOWN;
        case SDLK_INSERT:
            return K::INSERT;
        case SDLK_DELETE:
            return K::DELETE;
        case SDLK_KP_0:
            return K::NUMPAD_0;
        case SDLK_KP_MULTIPLY:
            return K::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS:
            return K::NUMPAD_ADD;
        case SDLK_KP_ENTER:
            return K::NUMPAD_ENTER;
        case SDLK_KP_MINUS:
            return K::NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD:
        case SDLK_KP_DECIMAL:
            return K::NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE:
            return K::NUMPAD_DIVIDE;
        case SDLK_NUMLOCKCLEAR:
            return K::NUMLOCK;
        case SDLK_SEMICOLON:
            return K::SEMICOLON;
        case SDLK_EQUALS:
            return K::EQUAL;
        case SDLK_COMMA:
            return K::COMMA;
        case SDLK_MINUS:
            return K::MINUS;
        case SDLK_PERIOD:
            return K::PERIOD;
        case SDLK_SLASH:
            return K::SLASH;
        case SDLK_BACKQUOTE:
            return K::BACKQUOTE;
        case SDLK_LEFTBRACKET:
            return K::LEFTBRACKET;
        case SDLK_BACKSLASH:
            return K::BACKSLASH;
        case SDLK_RIGHTBRACKET:
            return K::RIGHTBRACKET;
        case SDLK_QUOTE:
            return K::QUOTE;
        default:
            // Makes translateSdlKey try the next step.
            return 0;
    }
}

// Goes by the physical key, since the keycode may change with the layout while the place on the
// keyboard does not.
std::int32_t locationOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_LGUI:
            return 1;
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_RGUI:
            return 2;
        default:
            break;
    }
    // SDL's keypad scancodes lie in two runs, with the equals and comma keys outside both. Num
    // Lock sits just before KP_DIVIDE, so its location is 0.
    if ((scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD) ||
        (scancode >= SDL_SCANCODE_KP_00 && scancode <= SDL_SCANCODE_KP_HEXADECIMAL) ||
        scancode == SDL_SCANCODE_KP_EQUALS || scancode == SDL_SCANCODE_KP_COMMA)
        return 3;
    return 0;
}

// The keycode of a printable ASCII key is its unshifted character, so SDLK_a gives 97 whatever
// modifiers are held. Keypad and control keys have no such keycode or fall below the range, and
// are resolved by their code instead.
std::int32_t charCodeOf(std::int32_t code, SDL_Keycode key) {
    if (key >= SDLK_SPACE && key < 0x7F) return key;
    switch (code) {
        case K::BACKSPACE:
            return 8;
        case K::TAB:
            return 9;
        case K::ENTER:
        case K::NUMPAD_ENTER:
            return 13;
        case K::ESCAPE:
            return 27;
        case K::DELETE:
            return 127;
        case K::NUMPAD_MULTIPLY:
            return '*';
        case K::NUMPAD_ADD:
            return '+';
        case K::NUMPAD_SUBTRACT:
            return '-';
        case K::NUMPAD_DECIMAL:
            return '.';
        case K::NUMPAD_DIVIDE:
            return '/';
        default:
            break;
    }
    // Needs the ten numpad codes to be consecutive: K::NUMPAD_0 + 7 gives '7'.
    if (code >= K::NUMPAD_0 && code <= K::NUMPAD_0 + 9) return '0' + (code - K::NUMPAD_0);
    return 0;
}

// What a physical key means on a US layout.
SDL_Keycode usKeycodeOf(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return SDLK_a + (scancode - SDL_SCANCODE_A);
    // Scancodes run from 1 to 9 and then 0, while keycodes follow ASCII with 0 first, so zero
    // cannot join this range.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return SDLK_1 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return SDLK_0;
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        case SDL_SCANCODE_MINUS:
            return SDLK_MINUS;
        case SDL_SCANCODE_EQUALS:
            return SDLK_EQUALS;
        case SDL_SCANCODE_LEFTBRACKET:
            return SDLK_LEFTBRACKET;
        case SDL_SCANCODE_RIGHTBRACKET:
            return SDLK_RIGHTBRACKET;
        case SDL_SCANCODE_BACKSLASH:
        // The extra key of ISO keyboards counts as the backslash.
        case SDL_SCANCODE_NONUSHASH:
            return SDLK_BACKSLASH;
        case SDL_SCANCODE_SEMICOLON:
            return SDLK_SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE:
            return SDLK_QUOTE;
        case SDL_SCANCODE_GRAVE:
            return SDLK_BACKQUOTE;
        case SDL_SCANCODE_COMMA:
            return SDLK_COMMA;
        case SDL_SCANCODE_PERIOD:
            return SDLK_PERIOD;
        case SDL_SCANCODE_SLASH:
            return SDLK_SLASH;
        default:
            // SDL builds the keycodes of keys without a character from the scancode in this same
            // way, so a function or arrow key comes out as the constant codeOfKeycode knows.
            return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

}  // namespace

TranslatedKey translateSdlKey(SDL_Keycode key, SDL_Scancode scancode) {
    TranslatedKey out;
    out.location = locationOf(scancode);
    std::int32_t code = codeOfKeycode(key);
    // Without a scancode there is no position to fall back on.
    if (code == 0 && scancode != SDL_SCANCODE_UNKNOWN) {
        code = codeOfKeycode(usKeycodeOf(scancode));
    }
    // Adding the scancode keeps unnamed keys distinct: F16, scancode 107, becomes
    // FIRST_UNNAMED_CODE + 107.
    if (code == 0) code = Keyboard::FIRST_UNNAMED_CODE + static_cast<std::int32_t>(scancode);
    out.keyCode = code;
    // Takes the original keycode, not the US one, so a key that merely borrowed a position's code
    // does not also get that position's character.
    out.charCode = charCodeOf(code, key);
    return out;
}

}  // namespace platform
