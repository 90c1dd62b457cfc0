#include "platform/app/SdlGLPresenter.h"

#include <cmath>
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

std::unique_ptr<SdlGLPresenter> SdlGLPresenter::createHeadless(std::string* error) {
    auto context = gl::Context::createHeadless(error);
    if (!context) return nullptr;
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
    int outputWidth = frame.windowWidth, outputHeight = frame.windowHeight;
    if (!gl->context().headless()) gl->context().drawableSize(outputWidth, outputHeight);
    gl->present(frame.pixels, frame.width, frame.height, frame.stride / pixelBytes, outputWidth, outputHeight,
                placementOf(frame, outputWidth, outputHeight));
}

gl::GLPresenter::Placement SdlGLPresenter::placementOf(const FrameView& frame, int outputWidth, int outputHeight) {
    double kx = frame.windowWidth > 0 && outputWidth > 0 ? double(outputWidth) / frame.windowWidth : 1;
    double ky = frame.windowHeight > 0 && outputHeight > 0 ? double(outputHeight) / frame.windowHeight : 1;
    gl::GLPresenter::Placement p;
    p.x = static_cast<int>(std::lround(frame.x * kx));
    p.y = static_cast<int>(std::lround(frame.y * ky));
    p.width = static_cast<int>(std::lround(frame.width * frame.scaleX * kx));
    p.height = static_cast<int>(std::lround(frame.height * frame.scaleY * ky));
    p.background = frame.background;
    return p;
}

std::string SdlGLPresenter::contextKind() const {
    return "gles";
}

int SdlGLPresenter::maxTextureSize() const {
    return gl->context().maxTextureSize();
}

bool SdlGLPresenter::setPassChain(PassChain chain) {
    gl->setPassChain(std::move(chain));
    return true;
}

std::string SdlGLPresenter::name() const {
    return "gl/" + gl->context().renderer();
}

}  // namespace platform
