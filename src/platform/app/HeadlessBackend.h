#pragma once

#include <memory>
#include <string>

#include "platform/app/AppBackend.h"
#include "platform/app/Presenter.h"

namespace platform {

// No window and no system clock: the window's state lives here, window operations confirm themselves as events
// of the next frame, and time moves only when the application or a test moves it.
class HeadlessBackend : public AppBackend {
public:
    explicit HeadlessBackend(std::int32_t displayWidth = 1920, std::int32_t displayHeight = 1080);
    ~HeadlessBackend() override;

    // Presents from now on through the GL presenter on EGL's surfaceless context, into a framebuffer of the
    // window's size, so shaders and pass chains work with no display. False, with the reason, and frames not
    // presented, where EGL gives no context.
    bool enableGL(std::string* error = nullptr);
    // The GL presenter after enableGL (for tests to read its back buffer), else null.
    Presenter* presenter() const { return glPresenter_.get(); }

    bool headless() const override { return true; }
    std::shared_ptr<Clock> clock() override { return clock_; }
    const std::shared_ptr<ManualClock>& timer() const { return clock_; }

    void openWindow(const WindowAttributes& attributes, std::int32_t& width, std::int32_t& height) override;
    bool hasWindow() const override { return open_; }
    void pollEvents(std::vector<InputEvent>&) override {}
    void present(const FrameView& frame) override;
    std::string name() const override { return glPresenter_ ? glPresenter_->name() : "headless"; }
    bool supportsShaders() const override { return glPresenter_ != nullptr; }
    bool setPassChain(Presenter::PassChain chain) override;
    std::string contextKind() const override { return glPresenter_ ? glPresenter_->contextKind() : "none"; }
    int maxTextureSize() const override { return glPresenter_ ? glPresenter_->maxTextureSize() : 0; }
    void waitUntil(std::int64_t ms) override { clock_->set(ms); }

    void setTitle(const std::string&) override {}
    void resize(std::int32_t width, std::int32_t height) override;
    void move(std::int32_t x, std::int32_t y) override;
    void setFullscreen(bool fullscreen) override;
    void setMinimized(bool minimized) override;
    void setMaximized(bool maximized) override;
    void focus() override;
    void close() override;
    void displaySize(std::int32_t& width, std::int32_t& height) override;

    // The display the headless window pretends to be on.
    void setDisplaySize(std::int32_t width, std::int32_t height);
    std::int64_t presentCount() const { return presents_; }

private:
    void sizeTo(std::int32_t width, std::int32_t height);

    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    std::int32_t displayWidth_, displayHeight_;
    bool open_ = false, fullscreen_ = false, maximized_ = false, minimized_ = false, focused_ = false;
    std::int32_t width_ = 0, height_ = 0;                  // current size
    std::int32_t windowedWidth_ = 0, windowedHeight_ = 0;  // size to return to from full screen or maximized
    std::int64_t presents_ = 0;
    std::unique_ptr<Presenter> glPresenter_;
};

}  // namespace platform
