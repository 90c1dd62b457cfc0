#include "platform/app/HeadlessBackend.h"

#include "platform/app/SdlGLPresenter.h"

namespace platform {

using Kind = InputEvent::Kind;

HeadlessBackend::HeadlessBackend(std::int32_t displayWidth, std::int32_t displayHeight)
    : displayW(displayWidth > 0 ? displayWidth : 1920), displayH(displayHeight > 0 ? displayHeight : 1080) {}

void HeadlessBackend::openWindow(const WindowAttributes& attributes, std::int32_t& w, std::int32_t& h) {
    windowedWidth = attributes.width > 0 ? attributes.width : displayW;
    windowedHeight = attributes.height > 0 ? attributes.height : displayH;
    fullscreen = attributes.fullscreen;
    maximized = attributes.maximized && !fullscreen;
    minimized = attributes.minimized;
    width = fullscreen || maximized ? displayW : windowedWidth;
    height = fullscreen || maximized ? displayH : windowedHeight;
    open = true;
    w = width;
    h = height;
    // A new window gets the focus, as a real one does from the window system.
    if (!attributes.hidden && !minimized) focus();
}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::enableGL(std::string* error) {
    if (!glPresenter) glPresenter = SdlGLPresenter::createHeadless(error);
    return glPresenter != nullptr;
}

bool HeadlessBackend::setPassChain(Presenter::PassChain chain) {
    return glPresenter && glPresenter->setPassChain(std::move(chain));
}

void HeadlessBackend::present(const FrameView& frame) {
    ++presents;
    if (glPresenter) glPresenter->present(frame);
}

void HeadlessBackend::sizeTo(std::int32_t w, std::int32_t h) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    emit(InputEvent::windowResize(w, h));
}

void HeadlessBackend::resize(std::int32_t w, std::int32_t h) {
    if (!open) return;
    windowedWidth = w;
    windowedHeight = h;
    if (!fullscreen && !maximized) sizeTo(w, h);
}

void HeadlessBackend::move(std::int32_t x, std::int32_t y) {
    if (!open) return;
    InputEvent e = InputEvent::of(Kind::WindowMove);
    e.x = x;
    e.y = y;
    emit(e);
}

void HeadlessBackend::setFullscreen(bool value) {
    if (!open || value == fullscreen) return;
    fullscreen = value;
    emit(InputEvent::window(value ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
    if (value)
        sizeTo(displayW, displayH);
    else if (maximized)
        sizeTo(displayW, displayH);
    else
        sizeTo(windowedWidth, windowedHeight);
}

void HeadlessBackend::setMinimized(bool value) {
    if (!open || value == minimized) return;
    minimized = value;
    if (value) {
        emit(InputEvent::window(Kind::WindowMinimize));
        if (focused) {
            focused = false;
            emit(InputEvent::window(Kind::WindowFocusOut));
        }
    } else {
        emit(InputEvent::window(Kind::WindowRestore));
        focus();
    }
}

void HeadlessBackend::setMaximized(bool value) {
    if (!open || value == maximized) return;
    maximized = value;
    if (minimized && value) minimized = false;
    emit(InputEvent::window(value ? Kind::WindowMaximize : Kind::WindowRestore));
    if (!fullscreen) sizeTo(value ? displayW : windowedWidth, value ? displayH : windowedHeight);
}

void HeadlessBackend::focus() {
    if (!open || focused) return;
    focused = true;
    emit(InputEvent::window(Kind::WindowFocusIn));
}

void HeadlessBackend::close() {
    if (!open) return;
    emit(InputEvent::window(Kind::WindowClose));
}

void HeadlessBackend::displaySize(std::int32_t& w, std::int32_t& h) {
    w = displayW;
    h = displayH;
}

void HeadlessBackend::setDisplaySize(std::int32_t w, std::int32_t h) {
    if (w > 0 && h > 0) {
        displayW = w;
        displayH = h;
    }
}

}  // namespace platform
