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
    if (!SdlSession::start(subsystems, error)) throw std::runtime_error("Could not start SDL: " + error);
    Gamepad::setMappingSink([this](const std::string& mapping) {
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return false;
        // SDL announces no joystick that is already open as a new game controller.
        std::vector<InputEvent> opened;
        input.openNewControllers(opened);
        for (const auto& e : opened) emit(e);
        return true;
    });
    setPresenterFactory(
        [this](SDL_Window* w, const ContextAttributes& context) -> std::unique_ptr<Presenter> {
            glError.clear();
            auto presenter = SdlGLPresenter::create(w, context, &glError);
            if (!presenter && glError.empty()) glError = "no GL presenter";
            return presenter;
        },
        SDL_WINDOW_OPENGL);
}

SdlBackend::~SdlBackend() {
    Gamepad::setMappingSink(nullptr);
    Mouse::setCursorSink(nullptr);
    std::vector<InputEvent> ignored;
    input.closeAll(ignored);
    presenter.reset();
    if (window) SDL_DestroyWindow(window);
    SdlSession::stop(subsystems);
}

void SdlBackend::setPresenterFactory(PresenterFactory factory, Uint32 windowFlags) {
    presenterFactory = std::move(factory);
    extraWindowFlags = windowFlags;
}

void SdlBackend::openWindow(const WindowAttributes& attributes, std::int32_t& w, std::int32_t& h) {
    if (window) throw std::runtime_error("The application has a window already");
    SDL_DisplayMode mode;
    std::int32_t displayW = 0, displayH = 0;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        displayW = mode.w;
        displayH = mode.h;
    }
    w = attributes.width > 0 ? attributes.width : (displayW > 0 ? displayW : 800);
    h = attributes.height > 0 ? attributes.height : (displayH > 0 ? displayH : 600);

    Uint32 flags = extraWindowFlags;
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
        gl::Context::prepareWindow();
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, context.depth ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, context.stencil ? 8 : 0);
        multisample = context.antialiasing > 0;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? context.antialiasing : 0);
    }
    window = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags);
    if (!window && multisample) {
        // Anti-aliasing is a request: a display that has no multisampled surface still gets a window.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags);
    }
    bool glWindow = (flags & SDL_WINDOW_OPENGL) != 0;
    if (!window && glWindow) {
        // A display with no GL at all still gets a window, drawn without shaders.
        glError = std::string("no GL window: ") + SDL_GetError();
        glWindow = false;
        window = SDL_CreateWindow(attributes.title.c_str(), x, y, w, h, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!window) throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());
    if (presenterFactory && (glWindow || !(extraWindowFlags & SDL_WINDOW_OPENGL)))
        presenter = presenterFactory(window, attributes.context);
    if (!presenter) presenter = SdlTexturePresenter::create(window, attributes.context);
    if (!presenter) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        window = nullptr;
        throw std::runtime_error("Could not draw into the window: " + error);
    }
    SDL_GetWindowSize(window, &w, &h);
    width = w;
    height = h;
    fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    Mouse::setCursorSink([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            out.push_back(InputEvent::window(Kind::Quit));
        } else if (event.type == SDL_WINDOWEVENT) {
            if (window && event.window.windowID == SDL_GetWindowID(window)) translateWindowEvent(event.window, out);
        } else {
            input.translate(event, width, height, out);
        }
    }
}

void SdlBackend::translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // A window manager can take the window out of full screen on its own; report that before the size.
            bool nowFullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
            if (nowFullscreen != fullscreen) {
                fullscreen = nowFullscreen;
                out.push_back(
                    InputEvent::window(fullscreen ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
            }
            width = event.data1;
            height = event.data2;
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
            for (const auto& [sdl, kind] : PLAIN)
                if (event.event == sdl) out.push_back(InputEvent::window(kind));
            break;
        }
    }
}

void SdlBackend::present(const FrameView& frame) {
    if (presenter) presenter->present(frame);
}

std::string SdlBackend::presenterName() const {
    return presenter ? presenter->name() : "";
}

bool SdlBackend::supportsShaders() const {
    return presenter && presenter->supportsShaders();
}

bool SdlBackend::setPassChain(Presenter::PassChain chain) {
    return presenter && presenter->setPassChain(std::move(chain));
}

void SdlBackend::waitUntil(std::int64_t ms) {
    for (;;) {
        std::int64_t left = ms - systemClock->milliseconds();
        if (left <= 0) return;
        SDL_Delay(static_cast<Uint32>(left > 100 ? 100 : left));
    }
}

void SdlBackend::setTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(window, title.c_str());
}

void SdlBackend::resize(std::int32_t w, std::int32_t h) {
    if (window) SDL_SetWindowSize(window, w, h);
}

void SdlBackend::move(std::int32_t x, std::int32_t y) {
    if (window) SDL_SetWindowPosition(window, x, y);
}

void SdlBackend::setFullscreen(bool value) {
    if (!window || value == fullscreen) return;
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen = value;
    // SDL sends no event of its own for this; the new size follows as a size change.
    emit(InputEvent::window(value ? Kind::WindowEnterFullscreen : Kind::WindowLeaveFullscreen));
}

void SdlBackend::setMinimized(bool value) {
    if (!window) return;
    if (value)
        SDL_MinimizeWindow(window);
    else
        SDL_RestoreWindow(window);
}

void SdlBackend::setMaximized(bool value) {
    if (!window) return;
    if (value)
        SDL_MaximizeWindow(window);
    else
        SDL_RestoreWindow(window);
}

void SdlBackend::focus() {
    if (window) SDL_RaiseWindow(window);
}

void SdlBackend::close() {
    if (window) emit(InputEvent::window(Kind::WindowClose));
}

void SdlBackend::displaySize(std::int32_t& w, std::int32_t& h) {
    int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

}  // namespace platform
