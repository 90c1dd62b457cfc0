#pragma once

#include <string>

struct SDL_Window;

namespace platform {

// A modal message with an OK button. Without a usable display (SDL video not started, or its offscreen or
// dummy driver) the message goes to standard error as "caption: text" instead, so a headless run never blocks.
class MessageDialog {
public:
    static void show(const std::string& caption, const std::string& text, SDL_Window* parent = nullptr);
    // True when show would print instead of opening a window.
    static bool headless();
};

}  // namespace platform
