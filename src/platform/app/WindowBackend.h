#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What a window asks of the backend that shows it. Changes that the window system confirms later (a new
// size, full screen entered) come back as input events in a later frame, as they do from a real window.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual void setTitle(const std::string& title) = 0;
    virtual void resize(std::int32_t width, std::int32_t height) = 0;
    virtual void move(std::int32_t x, std::int32_t y) = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual void setMinimized(bool minimized) = 0;
    virtual void setMaximized(bool maximized) = 0;
    virtual void focus() = 0;
    virtual void close() = 0;
    // Size of the display the window is on.
    virtual void displaySize(std::int32_t& width, std::int32_t& height) = 0;
};

}  // namespace platform
