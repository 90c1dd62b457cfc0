#pragma once

#include <functional>

namespace platform {

// The system mouse cursor over the window.
class Mouse {
public:
    static void hide();
    static void show();
    static bool isVisible();

    // For the window backend: shows or hides the real cursor; called at once with the current state.
    static void setCursorSink(std::function<void(bool visible)> sink);
};

}  // namespace platform
