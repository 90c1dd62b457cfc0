/*
 * Drives one SDL window and turns SDL's events into the application's. The constructor starts SDL
 * and installs a GL presenter factory; openWindow then creates the window and its presenter,
 * falling back from multisampled GL to plain GL to the texture presenter. Events arrive by two
 * routes: pollEvents translates SDL's queue, while setFullscreen, close and new gamepad mappings
 * emit through the sink. width_, height_ and fullscreen_ mirror the window, giving input
 * translation its size and keeping full-screen changes from being reported twice.
 */
#include "platform/app/SdlBackend.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/app/SdlGLPresenter.h"
#include "platform/app/SdlSession.h"
#include "platform/app/SdlTexturePresenter.h"
#include "platform/gl/Context.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Mouse.h"

namespace platform {

using Kind = InputEvent::Kind;

SdlBackend::SdlBackend() {
    std::string error;
    // Throwing here means the destructor never runs, so nothing that needs undoing may come before
    // this line.
    if (!SdlSession::start(SUBSYSTEMS, error)) throw std::runtime_error("Could not start SDL: " + error);
    Gamepad::setMappingSink([this](const std::string& mapping) {
        // SDL returns 1 for a new mapping and 0 for an updated one; both count as success.
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return false;
        // SDL announces no joystick that is already open as a new game controller.
        std::vector<InputEvent> opened;
        input_.openNewControllers(opened);
        for (const auto& e : opened) emit(e);
        return true;
    });
    setPresenterFactory(
        [this](SDL_Window* w, const ContextAttributes& context) -> std::unique_ptr<Presenter> {
            glError_.clear();
            auto presenter = SdlGLPresenter::create(w, context, &glError_);
            // A null presenter thus always leaves a reason in glError_.
            if (!presenter && glError_.empty()) glError_ = "no GL presenter";
            return presenter;
        },
        SDL_WINDOW_OPENGL);
}

// The order matters. The mapping sink captures this, so it goes first; devices close while SDL
// still runs, and their events are dropped; the presenter goes before the window it was created
// on; SDL stops last.
SdlBackend::~SdlBackend() {
    Gamepad::setMappingSink(nullptr);
    Mouse::setCursorSink(nullptr);
    std::vector<InputEvent> ignored;
    input_.closeAll(ignored);
    presenter_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SdlSession::stop(SUBSYSTEMS);
}

// Takes effect at openWindow, which adds the flags to the window's own. SDL_WINDOW_OPENGL among
// them also turns on the GL setup and its fallbacks.
void SdlBackend::setPresenterFactory(PresenterFactory factory, Uint32 windowFlags) {
    presenterFactory_ = std::move(factory);
    extraWindowFlags_ = windowFlags;
}

void SdlBackend::openWindow(const WindowAttributes& attributes, std::int32_t& w, std::int32_t& h) {
    if (window_) throw std::runtime_error("The application has a window already");
    SDL_DisplayMode mode;
    std::int32_t displayW = 0, displayH = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        displayW = mode.w;
        displayH = mode.h;
    }
    // With no width asked for and no display mode to be read, the window is 800 wide; a 1920-wide
    // display would give 1920.
    w = attributes.width > 0 ? attributes.width : (displayW > 0 ? displayW : 800);
    h = attributes.height > 0 ? attributes.height : (displayH > 0 ? displayH : 600);

    Uint32 flags = extraWindowFlags_;
    if (attributes.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (attributes.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (attributes.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (attributes.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (attributes.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (attributes.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (attributes.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (attributes.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int x = attributes.x ? *attributes.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = attributes.y ? *attributes.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);

    const ContextAttributes& context = attributes.context;
    bool multisample = false;
    if (flags & SDL_WINDOW_OPENGL) {
        // SDL reads the GL attributes when it creates the window, so they must be set before
        // SDL_CreateWindow.
        gl::Context::prepareWindow();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, context.depth ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, context.stencil ? 8 : 0);
        multisample = context.antialiasing > 0;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? context.antialiasing : 0);
    }
    window_ = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags);
    if (!window_ && multisample) {
        // Anti-aliasing is a request: a display that has no multisampled surface still gets a window.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        // Attributes persist between calls, so both must be cleared or the retry would ask for the
        // same surface again.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags);
    }
    bool glWindow = (flags & SDL_WINDOW_OPENGL) != 0;
    if (!window_ && glWindow) {
        // A display with no GL at all still gets a window, drawn without shaders.
        glError_ = std::string("no GL window: ") + SDL_GetError();
        // The error is copied before the next creation attempt, which may overwrite SDL's message.
        glWindow = false;
        window_ = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!window_) throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());
    // A factory that wants GL is skipped when the window had to be made without it; one installed
    // without the GL flag runs either way.
    if (presenterFactory_ && (glWindow || !(extraWindowFlags_ & SDL_WINDOW_OPENGL)))
        presenter_ = presenterFactory_(window_, attributes.context);
    // Reached both when the factory was skipped and when it returned null.
    if (!presenter_) presenter_ = SdlTexturePresenter::create(window_, attributes.context);
    if (!presenter_) {
        // Copied first, since destroying the window may change SDL's message. Clearing window_
        // afterwards keeps the destructor from destroying it twice and lets openWindow be called
        // again.
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw std::runtime_error("Could not draw into the window: " + error);
    }
    // The window system may grant another size than the one asked for, so the caller gets the real
    // one.
    SDL_GetWindowSize(window_, &w, &h);
    width_ = w;
    height_ = h;
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test covers desktop full screen too.
    fullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    Mouse::setCursorSink([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            out.push_back(InputEvent::window(Kind::Quit));
        } else if (event.type == SDL_WINDOWEVENT) {
            // Events of other windows, or arriving before the window opens, are dropped.
            if (window_ && event.window.windowID == SDL_GetWindowID(window_)) translateWindowEvent(event.window, out);
        } else {
            // A size change earlier in the queue has already updated width_ and height_, so input
            // after it is translated against the new size.
            input_.translate(event, width_, height_, out);
        }
    }
}

void SdlBackend::translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // A window manager can take the window out of full screen on its own; report that before the size.
            bool nowFullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
            // After setFullscreen the field normally matches the window already, so its change is
            // not announced a second time here.
            if (nowFullscreen != fullscreen_) {
                fullscreen_ = nowFullscreen;
                out.push_back(
                    InputEvent::window(fullscreen_ ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
            }
            width_ = event.data1;
            height_ = event.data2;
            out.push_back(InputEvent::windowResize(event.data1, event.data2));
            break;
        }
        case SDL_WINDOWEVENT_MOVED: {
            InputEvent e = InputEvent::of(Kind::WindowMove);
            e.x = event.data1;
            e.y = event.data2;
            out.push_back(e);
            break;
        }
        default: {
            // The events that carry nothing but their kind.
            static constexpr std::pair<Uint8, Kind> PLAIN[] = {
                {SDL_WINDOWEVENT_MINIMIZED, Kind::WindowMinimize},  {SDL_WINDOWEVENT_MAXIMIZED, Kind::WindowMaximize},
                {SDL_WINDOWEVENT_RESTORED, Kind::WindowRestore},    {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::WindowFocusIn},
                {SDL_WINDOWEVENT_FOCUS_LOST, Kind::WindowFocusOut}, {SDL_WINDOWEVENT_LEAVE, Kind::WindowMouseLeave},
                {SDL_WINDOWEVENT_CLOSE, Kind::WindowClose},         {SDL_WINDOWEVENT_HIDDEN, Kind::WindowHide},
                {SDL_WINDOWEVENT_SHOWN, Kind::WindowShow},
            };
            // A kind missing from the table adds no event.
            for (const auto& [sdl, kind] : PLAIN)
                if (event.event == sdl) out.push_back(InputEvent::window(kind));
            break;
        }
    }
}

void SdlBackend::present(const FrameView& frame) {
    if (presenter_) presenter_->present(frame);
}

std::string SdlBackend::name() const {
    return presenter_ ? presenter_->name() : "";
}

bool SdlBackend::supportsShaders() const {
    return presenter_ && presenter_->supportsShaders();
}

// Before openWindow there is no presenter: the chain is not kept and the result is false.
bool SdlBackend::setPassChain(Presenter::PassChain chain) {
    return presenter_ && presenter_->setPassChain(std::move(chain));
}

// Sleeps at most 100 ms at a time and reads the clock again after each sleep: 250 ms left becomes
// about 100, 100 and 50. A time already past returns at once.
void SdlBackend::waitUntil(std::int64_t ms) {
    for (;;) {
        std::int64_t left = ms - clock_->milliseconds();
        if (left <= 0) return;
        SDL_Delay(static_cast<Uint32>(left > 100 ? 100 : left));
    }
}

void SdlBackend::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::resize(std::int32_t w, std::int32_t h) {
    if (window_) SDL_SetWindowSize(window_, w, h);
}

void SdlBackend::move(std::int32_t x, std::int32_t y) {
    if (window_) SDL_SetWindowPosition(window_, x, y);
}

void SdlBackend::setFullscreen(bool value) {
    if (!window_ || value == fullscreen_) return;
    // On failure the field stays as it was and no event goes out, so the application still sees
    // the old state.
    if (SDL_SetWindowFullscreen(window_, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = value;
    // SDL sends no event of its own for this; the new size follows as a size change.
    emit(InputEvent::window(value ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
}

// Nothing is emitted here: SDL reports the change itself, and translateWindowEvent passes it on.
void SdlBackend::setMinimized(bool value) {
    if (!window_) return;
    if (value)
        SDL_MinimizeWindow(window_);
    else
        SDL_RestoreWindow(window_);
}

// Turning this off is the same SDL restore call that setMinimized(false) makes.
void SdlBackend::setMaximized(bool value) {
    if (!window_) return;
    if (value)
        SDL_MaximizeWindow(window_);
    else
        SDL_RestoreWindow(window_);
}

void SdlBackend::focus() {
    if (window_) SDL_RaiseWindow(window_);
}

// Asks for closing through the event a click on the close button gives; the SDL window lasts until
// the destructor.
void SdlBackend::close() {
    if (window_) emit(InputEvent::window(Kind::WindowClose));
}

// Uses the display the window is on, or the first one when there is no window or SDL cannot tell.
// If the mode cannot be read, w and h keep the caller's values, so they should be set beforehand.
void SdlBackend::displaySize(std::int32_t& w, std::int32_t& h) {
    int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

}  // namespace platform
