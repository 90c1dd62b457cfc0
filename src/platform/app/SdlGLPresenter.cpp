#include "platform/app/SdlGLPresenter.h"

#include <cstdint>

#include "platform/gl/Context.h"

namespace platform {

std::unique_ptr<SdlGLPresenter> SdlGLPresenter::create(SDL_Window* window, const ContextAttributes& attributes,
                                                       std::string* error) {
    auto context = gl::Context::createForWindow(window, error);
    if (!context) return nullptr;
    // A request: a driver that cannot sync to the display still presents.
    SDL_GL_SetSwapInterval(attributes.vsync ? 1 : 0);
    auto presenter = gl::GLPresenter::create(std::move(context), error);
    if (!presenter) return nullptr;
    return std::unique_ptr<SdlGLPresenter>(new SdlGLPresenter(std::move(presenter)));
}

SdlGLPresenter::SdlGLPresenter(std::unique_ptr<gl::GLPresenter> presenter) : gl(std::move(presenter)) {}

SdlGLPresenter::~SdlGLPresenter() {
    // The presenter's textures and programs are deleted on its context, which goes last.
    if (gl) gl->context().makeCurrent();
    gl.reset();
}

void SdlGLPresenter::present(const FrameView& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    // The view's stride is in bytes, the texture's in pixels.
    constexpr std::int32_t pixelBytes = sizeof(std::uint32_t);
    if (frame.stride % pixelBytes != 0 || frame.stride / pixelBytes < frame.width) return;
    if (gl::Context::current() != &gl->context()) gl->context().makeCurrent();
    gl->present(frame.pixels, frame.width, frame.height, frame.stride / pixelBytes);
}

bool SdlGLPresenter::setPassChain(PassChain chain) {
    gl->setPassChain(std::move(chain));
    return true;
}

std::string SdlGLPresenter::name() const {
    return "gl/" + gl->context().renderer();
}

}  // namespace platform
