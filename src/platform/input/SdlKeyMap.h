#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/input/Keyboard.h"

namespace platform {

struct TranslatedKey {
    std::int32_t keyCode = 0;
    // A KeyLocation value: 0 standard, 1 left, 2 right, 3 numeric pad.
    std::int32_t location = 0;
    // The character the key types without modifiers, 0 for keys that type none.
    std::int32_t charCode = 0;
};

// Turns SDL's keys into our key codes. The key's meaning on the active layout decides first (a key labelled A
// is A on any layout); a key whose meaning has no code falls back to its physical position on a US keyboard
// (a German Ö reports the semicolon position); what neither knows is numbered above 7000.
TranslatedKey translateSdlKey(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace platform
