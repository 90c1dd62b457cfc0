/*
 * Shows an error box through SDL, or prints the message when there is no real display.
 * showWithoutWindow wraps show with a temporary start of SDL's video, and show asks headless which
 * way to go.
 */
#include "platform/system/MessageDialog.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform {

bool MessageDialog::headless() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

void MessageDialog::show(const std::string& caption, const std::string& text, SDL_Window* parent) {
    // A box that SDL fails to open falls through to the printing below, so the message is not
    // lost.
    if (!headless() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), parent) == 0)
        return;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

void MessageDialog::showWithoutWindow(const std::string& caption, const std::string& text) {
    // SDL picks the video driver as for a window (SDL_VIDEODRIVER included), so a run without a display still
    // prints.
    const bool opened = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    show(caption, text);
    if (!opened) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL is shut down completely only when no subsystem is left running, so audio or input
    // started earlier by the program survives the box.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace platform
