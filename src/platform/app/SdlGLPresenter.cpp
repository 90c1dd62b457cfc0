/*
 * Turns a frame in memory into a GL picture by passing it to a gl::GLPresenter, which holds the
 * context used throughout. Both ways of creating the object make a context first and then meet in
 * createOn; a null at either step ends creation. Each presented frame is checked, sized against
 * the drawable, drawn, covered by its overlay if it has a usable one, and then shown.
 */
#include "platform/app/SdlGLPresenter.h"

#include <cmath>
#include <cstdint>

#include "platform/gl/Context.h"

namespace platform {

std::unique_ptr<SdlGLPresenter> SdlGLPresenter::create(SDL_Window* window, const ContextAttributes& attributes,
                                                       std::string* error) {
    // The swap interval below applies to the current GL context, so the context has to come first.
    auto context = gl::Context::createForWindow(window, error);
    if (!context) return nullptr;
    // A request: a driver that cannot sync to the display still presents.
    SDL_GL_SetSwapInterval(attributes.vsync ? 1 : 0);
    return createOn(std::move(context), error);
}

std::unique_ptr<SdlGLPresenter> SdlGLPresenter::createHeadless(std::string* error) {
    auto context = gl::Context::createHeadless(error);
    if (!context) return nullptr;
    return createOn(std::move(context), error);
}

std::unique_ptr<SdlGLPresenter> SdlGLPresenter::createOn(std::shared_ptr<gl::Context> context, std::string* error) {
    auto presenter = gl::GLPresenter::create(std::move(context), error);
    if (!presenter) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlGLPresenter>(new SdlGLPresenter(std::move(presenter)));
}

SdlGLPresenter::SdlGLPresenter(std::unique_ptr<gl::GLPresenter> presenter) : gl_(std::move(presenter)) {}

SdlGLPresenter::~SdlGLPresenter() {
    // The presenter's textures and programs are deleted on its context, which goes last.
    if (gl_) gl_->context().makeCurrent();
    gl_.reset();
}

void SdlGLPresenter::present(const FrameView& frame) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    // The view's stride is in bytes, the texture's in pixels.
    constexpr std::int32_t PIXEL_BYTES = sizeof(std::uint32_t);
    // Rows must be whole pixels and at least as long as the frame is wide. For a width of 100, a
    // stride of 400 passes, 402 is not a multiple of 4, and 396 gives only 99 pixels.
    if (frame.stride % PIXEL_BYTES != 0 || frame.stride / PIXEL_BYTES < frame.width) return;
    // GL calls act on whichever context is current, so another one must be switched away from
    // before drawing.
    if (gl::Context::current() != &gl_->context()) gl_->context().makeCurrent();
    int outputWidth = frame.windowWidth, outputHeight = frame.windowHeight;
    // Headless output keeps the frame's window size; a real window is asked for its drawable size,
    // which replaces both values.
    if (!gl_->context().headless()) gl_->context().drawableSize(outputWidth, outputHeight);
    if (!gl_->draw(frame.pixels, frame.width, frame.height, frame.stride / PIXEL_BYTES, outputWidth, outputHeight,
                   placementOf(frame, outputWidth, outputHeight)))
        return;
    const FrameView::Overlay& o = frame.overlay;
    // An overlay that fails these checks is skipped, and the frame is still shown without it.
    if (o.pixels && o.width > 0 && o.height > 0 && o.stride % PIXEL_BYTES == 0 && o.stride / PIXEL_BYTES >= o.width) {
        FrameView::Place place = frame.overlayIn(outputWidth, outputHeight);
        gl::GLPresenter::Placement p;
        p.x = static_cast<int>(std::lround(place.x));
        p.y = static_cast<int>(std::lround(place.y));
        p.width = static_cast<int>(std::lround(place.width));
        p.height = static_cast<int>(std::lround(place.height));
        gl_->drawOverlay(o.pixels, o.width, o.height, o.stride / PIXEL_BYTES, p);
    }
    // Showing comes last, so the frame and its overlay appear together.
    gl_->show();
}

gl::GLPresenter::Placement SdlGLPresenter::placementOf(const FrameView& frame, int outputWidth, int outputHeight) {
    FrameView::Place place = frame.placeIn(outputWidth, outputHeight);
    gl::GLPresenter::Placement p;
    // Places are fractional and the GL side takes whole pixels; std::lround rounds halves away
    // from zero, so 10.5 becomes 11.
    p.x = static_cast<int>(std::lround(place.x));
    p.y = static_cast<int>(std::lround(place.y));
    p.width = static_cast<int>(std::lround(place.width));
    p.height = static_cast<int>(std::lround(place.height));
    p.background = frame.background;
    return p;
}

std::string SdlGLPresenter::contextKind() const {
    return "gles";
}

int SdlGLPresenter::maxTextureSize() const {
    return gl_->context().maxTextureSize();
}

bool SdlGLPresenter::setPassChain(PassChain chain) {
    gl_->setPassChain(std::move(chain));
    return true;
}

std::string SdlGLPresenter::name() const {
    return "gl/" + gl_->context().renderer();
}

}  // namespace platform
