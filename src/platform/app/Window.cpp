/*
 * Holds the window's last known state and carries changes in two directions. Operations go out to
 * the backend, while window events come in through apply, which updates the state, and then
 * notify, which tells the listeners. Size and position change only in apply, so a resize or move
 * is not visible in the getters until its event arrives. Once the backend pointer is null,
 * operations no longer reach a window, though the title and flags are still stored.
 */
#include "platform/app/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/app/WindowBackend.h"
#include "runtime/Number.h"

namespace platform {

Window::Window(const WindowAttributes& attributes, WindowBackend* backend)
    : attributes_(attributes),
      backend_(backend),
      title_(attributes.title),
      x_(attributes.x.value_or(0)),
      y_(attributes.y.value_or(0)),
      width_(attributes.width),
      height_(attributes.height),
      fullscreen_(attributes.fullscreen),
      minimized_(attributes.minimized),
      maximized_(attributes.maximized),
      hidden_(attributes.hidden) {
    // Going through the setter filters the attribute: a rate of 0 leaves the default of 60 in
    // place.
    setFrameRate(attributes.frameRate);
}

void Window::setTitle(const std::string& title) {
    title_ = title;
    if (backend_) backend_->setTitle(title);
}

void Window::resize(std::int32_t width, std::int32_t height) {
    // Sizes without an area never reach the backend. The stored size is left alone here and
    // follows the WindowResize event.
    if (width <= 0 || height <= 0) return;
    if (backend_) backend_->resize(width, height);
}

void Window::move(std::int32_t x, std::int32_t y) {
    if (backend_) backend_->move(x, y);
}

void Window::setFrameRate(double frameRate) {
    // A rate that cannot pace frames (0, negative, not a number) keeps the previous one.
    if (std::isfinite(frameRate) && frameRate > 0) frameRate_ = frameRate;
}

void Window::setFullscreen(bool fullscreen) {
    // The comparison is with the stored flag, not the real window. After setFullscreenFlag(true),
    // a call to setFullscreen(true) returns here and the backend is not asked.
    if (fullscreen == fullscreen_) return;
    fullscreen_ = fullscreen;
    if (backend_) backend_->setFullscreen(fullscreen);
}

void Window::setMinimized(bool minimized) {
    if (minimized == minimized_) return;
    minimized_ = minimized;
    // Minimizing clears the maximized flag, but leaving the minimized state does not bring it
    // back.
    if (minimized) maximized_ = false;
    if (backend_) backend_->setMinimized(minimized);
}

void Window::setMaximized(bool maximized) {
    if (maximized == maximized_) return;
    maximized_ = maximized;
    if (maximized) minimized_ = false;
    if (backend_) backend_->setMaximized(maximized);
}

void Window::focus() {
    if (backend_) backend_->focus();
}

void Window::close() {
    if (backend_) backend_->close();
}

std::int32_t Window::displayWidth() const {
    // The window's own size is the starting value, and so the answer when there is no backend.
    std::int32_t w = width_, h = height_;
    if (backend_) backend_->displaySize(w, h);
    return w;
}

std::int32_t Window::displayHeight() const {
    std::int32_t w = width_, h = height_;
    if (backend_) backend_->displaySize(w, h);
    return h;
}

bool Window::apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::WindowResize: {
            // Injected sizes may be anything; a size is never negative.
            std::int32_t w = std::max(0, rt::toInt(event.x)), h = std::max(0, rt::toInt(event.y));
            // A repeated size counts as no change. The comparison uses the clamped values, so an
            // event of -5 by 300 matches a stored 0 by 300.
            if (w == width_ && h == height_) return false;
            width_ = w;
            height_ = h;
            return true;
        }
        case Kind::WindowMove: {
            // Positions are not clamped, since a window may lie left of or above the origin.
            std::int32_t x = rt::toInt(event.x), y = rt::toInt(event.y);
            if (x == x_ && y == y_) return false;
            x_ = x;
            y_ = y;
            return true;
        }
        // Focus events count as changes even when the flag already has that value, unlike resize,
        // move, hide and show.
        case Kind::WindowFocusIn:
            focused_ = true;
            return true;
        case Kind::WindowFocusOut:
            focused_ = false;
            return true;
        case Kind::WindowMinimize:
            minimized_ = true;
            maximized_ = false;
            return true;
        // Restoring means neither minimized nor maximized, so both flags are cleared.
        case Kind::WindowRestore:
            minimized_ = false;
            maximized_ = false;
            return true;
        case Kind::WindowMaximize:
            maximized_ = true;
            minimized_ = false;
            return true;
        case Kind::WindowEnterFullscreen:
            fullscreen_ = true;
            return true;
        case Kind::WindowLeaveFullscreen:
            fullscreen_ = false;
            return true;
        case Kind::WindowHide:
        case Kind::WindowShow:
            // Only a real flip counts: WindowHide on a window already hidden compares true with
            // true and returns false.
            if (hidden_ == (event.kind == Kind::WindowHide)) return false;
            hidden_ = event.kind == Kind::WindowHide;
            return true;
        // These alter no stored state, but returning true lets their listeners be called.
        case Kind::WindowMouseLeave:
        case Kind::WindowClose:
            return true;
        default:
            return false;
    }
}

// Listeners get the stored size and position, not the event's own numbers, so apply has to run
// first. An event with width -5 is reported as 0.
void Window::notify(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::WindowResize:
            onResize.dispatch(width_, height_);
            break;
        case Kind::WindowMove:
            onMove.dispatch(x_, y_);
            break;
        case Kind::WindowFocusIn:
            onFocusIn.dispatch();
            break;
        case Kind::WindowFocusOut:
            onFocusOut.dispatch();
            break;
        case Kind::WindowMinimize:
            onMinimize.dispatch();
            break;
        case Kind::WindowRestore:
            onRestore.dispatch();
            break;
        case Kind::WindowMaximize:
            onMaximize.dispatch();
            break;
        case Kind::WindowEnterFullscreen:
            onFullscreen.dispatch();
            break;
        case Kind::WindowMouseLeave:
            onLeave.dispatch();
            break;
        case Kind::WindowClose:
            onClose.dispatch();
            break;
        // Hiding, showing and leaving full screen end up here: apply records them, but no signal
        // is sent.
        default:
            break;
    }
}

}  // namespace platform
