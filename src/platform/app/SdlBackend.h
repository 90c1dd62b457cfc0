#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/app/AppBackend.h"
#include "platform/input/SdlInput.h"

namespace platform {

// A real window through SDL, on the system's clock. Frames go to the window through a `Presenter`: by default
// the GL presenter (SdlGLPresenter, on a window made with SDL_WINDOW_OPENGL for a GL ES context). Where the
// window gets no GL, the SDL texture presenter takes over and shaders are unavailable.
class SdlBackend : public AppBackend {
public:
    using PresenterFactory = std::function<std::unique_ptr<Presenter>(SDL_Window*, const ContextAttributes&)>;

    // Starts SDL's video, event, joystick and game-controller subsystems; throws std::runtime_error when it cannot.
    SdlBackend();
    ~SdlBackend() override;

    bool headless() const override { return false; }
    std::shared_ptr<Clock> clock() override { return clock_; }

    // Another presenter, chosen before the window opens, with the window flags it needs (a GL window is
    // prepared for GL ES); when it gives nothing, the texture presenter takes over. An empty factory: the
    // texture presenter alone, on a window without GL.
    void setPresenterFactory(PresenterFactory factory, Uint32 windowFlags = 0);
    // Why the default GL presenter could not be had (empty while it presents or was not tried).
    const std::string& glFailure() const { return glError_; }

    void openWindow(const WindowAttributes& attributes, std::int32_t& width, std::int32_t& height) override;
    bool hasWindow() const override { return window_ != nullptr; }
    void pollEvents(std::vector<InputEvent>& out) override;
    void present(const FrameView& frame) override;
    std::string name() const override;
    bool supportsShaders() const override;
    bool setPassChain(Presenter::PassChain chain) override;
    std::string contextKind() const override { return presenter_ ? presenter_->contextKind() : "none"; }
    int maxTextureSize() const override { return presenter_ ? presenter_->maxTextureSize() : 0; }
    void waitUntil(std::int64_t ms) override;

    void setTitle(const std::string& title) override;
    void resize(std::int32_t width, std::int32_t height) override;
    void move(std::int32_t x, std::int32_t y) override;
    void setFullscreen(bool fullscreen) override;
    void setMinimized(bool minimized) override;
    void setMaximized(bool maximized) override;
    void focus() override;
    void close() override;
    void displaySize(std::int32_t& width, std::int32_t& height) override;

    SDL_Window* sdlWindow() const { return window_; }

private:
    void translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out);

    static constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
    std::shared_ptr<SystemClock> clock_ = std::make_shared<SystemClock>();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    PresenterFactory presenterFactory_;
    Uint32 extraWindowFlags_ = 0;
    std::string glError_;
    SdlInput input_;
    std::int32_t width_ = 0, height_ = 0;
    bool fullscreen_ = false;
};

}  // namespace platform
