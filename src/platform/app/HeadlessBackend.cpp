/*
 * Keeps a pretend window as plain fields and reports changes to it through emit, as events for the
 * application to deliver. openWindow fills the fields; until then the window operations do
 * nothing. Size changes after opening meet in sizeTo, and the windowed size is kept apart from the
 * current one so that full screen and maximized can be undone. Frames are counted, and drawn once
 * enableGL has made a presenter.
 */
#include "platform/app/HeadlessBackend.h"

#include "platform/app/SdlGLPresenter.h"

namespace platform {

using Kind = InputEvent::Kind;

HeadlessBackend::HeadlessBackend(std::int32_t displayWidth, std::int32_t displayHeight)
    : displayWidth_(displayWidth > 0 ? displayWidth : 1920), displayHeight_(displayHeight > 0 ? displayHeight : 1080) {}

// The opening size goes back through w and h, with no resize event. Asked for 800 by 600 maximized
// on a 1920 by 1080 display, it returns 1920 by 1080 and remembers 800 by 600.
void HeadlessBackend::openWindow(const WindowAttributes& attributes, std::int32_t& w, std::int32_t& h) {
    windowedWidth_ = attributes.width > 0 ? attributes.width : displayWidth_;
    windowedHeight_ = attributes.height > 0 ? attributes.height : displayHeight_;
    fullscreen_ = attributes.fullscreen;
    maximized_ = attributes.maximized && !fullscreen_;
    minimized_ = attributes.minimized;
    width_ = fullscreen_ || maximized_ ? displayWidth_ : windowedWidth_;
    height_ = fullscreen_ || maximized_ ? displayHeight_ : windowedHeight_;
    open_ = true;
    w = width_;
    h = height_;
    // A new window gets the focus, as a real one does from the window system.
    if (!attributes.hidden && !minimized_) focus();
}

HeadlessBackend::~HeadlessBackend() = default;

// A repeated call keeps the first presenter; after a failure it tries again.
bool HeadlessBackend::enableGL(std::string* error) {
    if (!glPresenter_) glPresenter_ = SdlGLPresenter::createHeadless(error);
    return glPresenter_ != nullptr;
}

bool HeadlessBackend::setPassChain(Presenter::PassChain chain) {
    return glPresenter_ && glPresenter_->setPassChain(std::move(chain));
}

void HeadlessBackend::present(const FrameView& frame) {
    ++presents_;
    if (glPresenter_) glPresenter_->present(frame);
}

void HeadlessBackend::sizeTo(std::int32_t w, std::int32_t h) {
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emit(InputEvent::windowResize(w, h));
}

// In full screen or maximized this changes just the size to return to, and emits nothing.
void HeadlessBackend::resize(std::int32_t w, std::int32_t h) {
    if (!open_) return;
    windowedWidth_ = w;
    windowedHeight_ = h;
    if (!fullscreen_ && !maximized_) sizeTo(w, h);
}

void HeadlessBackend::move(std::int32_t x, std::int32_t y) {
    if (!open_) return;
    InputEvent e = InputEvent::of(Kind::WindowMove);
    e.x = x;
    e.y = y;
    emit(e);
}

void HeadlessBackend::setFullscreen(bool value) {
    if (!open_ || value == fullscreen_) return;
    fullscreen_ = value;
    emit(InputEvent::window(value ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
    // maximized_ outlives full screen, so a maximized window leaving full screen stays
    // display-sized and sizeTo emits no resize.
    bool displaySized = value || maximized_;
    sizeTo(displaySized ? displayWidth_ : windowedWidth_, displaySized ? displayHeight_ : windowedHeight_);
}

void HeadlessBackend::setMinimized(bool value) {
    if (!open_ || value == minimized_) return;
    minimized_ = value;
    if (value) {
        emit(InputEvent::window(Kind::WindowMinimize));
        if (focused_) {
            focused_ = false;
            emit(InputEvent::window(Kind::WindowFocusOut));
        }
    } else {
        emit(InputEvent::window(Kind::WindowRestore));
        focus();
    }
}

void HeadlessBackend::setMaximized(bool value) {
    if (!open_ || value == maximized_) return;
    maximized_ = value;
    // Maximizing brings a minimized window back without a restore event or a focus change.
    if (minimized_ && value) minimized_ = false;
    emit(InputEvent::window(value ? Kind::WindowMaximize : Kind::WindowRestore));
    if (!fullscreen_) sizeTo(value ? displayWidth_ : windowedWidth_, value ? displayHeight_ : windowedHeight_);
}

void HeadlessBackend::focus() {
    if (!open_ || focused_) return;
    focused_ = true;
    emit(InputEvent::window(Kind::WindowFocusIn));
}

// Announces the request; the window stays open here.
void HeadlessBackend::close() {
    if (!open_) return;
    emit(InputEvent::window(Kind::WindowClose));
}

void HeadlessBackend::displaySize(std::int32_t& w, std::int32_t& h) {
    w = displayWidth_;
    h = displayHeight_;
}

// An open window keeps its size until its next switch to or from a display-sized state.
void HeadlessBackend::setDisplaySize(std::int32_t w, std::int32_t h) {
    if (w > 0 && h > 0) {
        displayWidth_ = w;
        displayHeight_ = h;
    }
}

}  // namespace platform
