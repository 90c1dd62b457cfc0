#pragma once

#include <cstdint>
#include <string>

#include "platform/app/WindowAttributes.h"
#include "platform/input/InputEvent.h"
#include "platform/system/Signal.h"

namespace platform {

class WindowBackend;

// The application's window: its state, the operations that change it, and the notifications of changes.
// The state follows what the window system reports (through input events), except the flags that an operation
// sets at once: `fullscreen`, `minimized` and `maximized` read as requested right after the call.
class Window {
public:
    Window(const WindowAttributes& attributes, WindowBackend* backend);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const WindowAttributes& attributes() const { return attributes_; }
    const ContextAttributes& context() const { return attributes_.context; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);

    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    void resize(std::int32_t width, std::int32_t height);
    void move(std::int32_t x, std::int32_t y);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double frameRate);

    bool fullscreen() const { return fullscreen_; }
    // Switches the window into or out of full screen.
    void setFullscreen(bool fullscreen);
    // Changes only the stored flag, for code that must make the window report a state it did not switch to.
    void setFullscreenFlag(bool fullscreen) { fullscreen_ = fullscreen; }

    bool minimized() const { return minimized_; }
    void setMinimized(bool minimized);
    bool maximized() const { return maximized_; }
    void setMaximized(bool maximized);

    // Hidden by the window system (or opened hidden); shown again with WindowShow.
    bool hidden() const { return hidden_; }
    bool focused() const { return focused_; }
    void focus();
    void close();

    std::int32_t displayWidth() const;
    std::int32_t displayHeight() const;

    Signal<> onFocusIn;
    Signal<> onFocusOut;
    Signal<std::int32_t, std::int32_t> onResize;
    Signal<std::int32_t, std::int32_t> onMove;
    Signal<> onMinimize;
    Signal<> onRestore;
    Signal<> onMaximize;
    Signal<> onFullscreen;
    Signal<> onLeave;  // the pointer left the window
    Signal<> onClose;

    // For the application: brings the state in line with a window event; returns false for an event that
    // changes nothing (a resize to the current size). Then `notify` calls the listeners of a changing event.
    bool apply(const InputEvent& event);
    void notify(const InputEvent& event);
    // The backend is gone (the application ended); operations do nothing from now on.
    void detach() { backend_ = nullptr; }

private:
    WindowAttributes attributes_;
    WindowBackend* backend_;
    std::string title_;
    std::int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    double frameRate_ = 60;
    bool fullscreen_ = false, minimized_ = false, maximized_ = false, focused_ = false, hidden_ = false;
};

}  // namespace platform
