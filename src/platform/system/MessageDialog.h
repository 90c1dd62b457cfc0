#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// A modal message with an OK button. Without a usable display (SDL video not started, or its offscreen or
// dummy driver) the message goes to standard error as "caption: text" instead, so a headless run never blocks.
class MessageDialog {
public:
    static void show(const std::string& caption, const std::string& text, SDL_Window* parent = nullptr);
    // The same with no owner window, before the program has opened its display too (an error at start): SDL's
    // video is started for the box alone and stopped again, so a desktop shows the box rather than printing.
    static void showWithoutWindow(const std::string& caption, const std::string& text);
    // True when show would print instead of opening a window.
    static bool headless();
};

}  // namespace platform
