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
    Presenter* presenter() const { return glPresenter.get(); }

    bool headless() const override { return true; }
    std::shared_ptr<Clock> clock() override { return manualClock; }
    const std::shared_ptr<ManualClock>& timer() const { return manualClock; }

    void openWindow(const WindowAttributes& attributes, std::int32_t& width, std::int32_t& height) override;
    bool hasWindow() const override { return open; }
    void pollEvents(std::vector<InputEvent>&) override {}
    void present(const FrameView& frame) override;
    std::string presenterName() const override { return glPresenter ? glPresenter->name() : "headless"; }
    bool supportsShaders() const override { return glPresenter != nullptr; }
    bool setPassChain(Presenter::PassChain chain) override;
    std::string contextKind() const override { return glPresenter ? glPresenter->contextKind() : "none"; }
    int maxTextureSize() const override { return glPresenter ? glPresenter->maxTextureSize() : 0; }
    void waitUntil(std::int64_t ms) override { manualClock->set(ms); }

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
    std::int64_t presentCount() const { return presents; }

private:
    void sizeTo(std::int32_t width, std::int32_t height);

    std::shared_ptr<ManualClock> manualClock = std::make_shared<ManualClock>();
    std::int32_t displayW, displayH;
    bool open = false, fullscreen = false, maximized = false, minimized = false, focused = false;
    std::int32_t width = 0, height = 0;                  // current size
    std::int32_t windowedWidth = 0, windowedHeight = 0;  // size to return to from full screen or maximized
    std::int64_t presents = 0;
    std::unique_ptr<Presenter> glPresenter;
};

}  // namespace platform
