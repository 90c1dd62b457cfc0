#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/Presenter.h"
#include "platform/app/WindowAttributes.h"

namespace platform {

namespace gl {
class Context;
}

// Presents through GL ES on the window's own context (gl::GLPresenter): the frame goes up as a texture and is
// drawn to the window's drawable, through the pass chain when one is installed. Nearest sampling, so a drawable
// larger than the frame keeps hard pixel edges. Headless, the same path draws on EGL's surfaceless context into
// a framebuffer of the window's size (createHeadless), so passes run in tests.
class SdlGLPresenter : public Presenter {
public:
    // The window must have been made with SDL_WINDOW_OPENGL after gl::Context::prepareWindow(). Null, with the
    // reason in error, when it gets no context or the presenter's program cannot be built.
    static std::unique_ptr<SdlGLPresenter> create(SDL_Window* window, const ContextAttributes& context,
                                                  std::string* error = nullptr);
    // No window: null, with the reason, where EGL gives no context.
    static std::unique_ptr<SdlGLPresenter> createHeadless(std::string* error = nullptr);
    ~SdlGLPresenter() override;

    void present(const FrameView& frame) override;
    bool supportsShaders() const override { return true; }
    bool setPassChain(PassChain chain) override;
    std::string name() const override;
    std::string contextKind() const override;
    int maxTextureSize() const override;

    gl::GLPresenter& presenter() const { return *gl_; }

private:
    explicit SdlGLPresenter(std::unique_ptr<gl::GLPresenter> presenter);
    // The presenter on a context just made (null, with the reason, when its program cannot be built).
    static std::unique_ptr<SdlGLPresenter> createOn(std::shared_ptr<gl::Context> context, std::string* error);
    // The frame's place in window pixels, in the drawable's pixels (which a high-density display makes more).
    static gl::GLPresenter::Placement placementOf(const FrameView& frame, int outputWidth, int outputHeight);
    std::unique_ptr<gl::GLPresenter> gl_;
};

}  // namespace platform
