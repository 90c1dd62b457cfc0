#include "platform/app/SdlSession.h"

namespace platform {

void SdlSession::setHints() {
    // Pixel art: any scaling on the way to the screen keeps hard pixel edges.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Gamepads keep reporting while another window has the focus (and under virtual displays with no focus).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The first click into an inactive window reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Switching away from a full-screen game leaves it where it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Touches also move the mouse (the pointer follows the first finger); mouse input makes no touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

bool SdlSession::start(Uint32 subsystems, std::string& error) {
    setHints();
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void SdlSession::stop(Uint32 subsystems) {
    SDL_QuitSubSystem(subsystems);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace platform
