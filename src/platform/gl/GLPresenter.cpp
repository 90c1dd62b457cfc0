/*
 * Draws a CPU image of ARGB words through GL, with an optional chain of passes between the upload
 * and the output. draw uploads the words, settles the output size and placement, clears the
 * output, then copies straight to it or first into an upright RGBA texture for the chain.
 * drawOverlay blends a second picture on top using the output size draw recorded, so it comes
 * after draw and before show. bindOutput chooses between the framebuffer object and the window,
 * and readBackBuffer follows the same choice.
 */
#include "platform/gl/GLPresenter.h"

#include <GLES2/gl2.h>

#include <bit>

#include "platform/gl/Context.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/Pixels.h"
#include "platform/gl/Program.h"
#include "platform/gl/ShaderPrelude.h"
#include "platform/gl/Texture.h"

namespace platform::gl {

const char* const GLPresenter::VERTEX_SHADER = PLATFORM_GL_VERTEX_PRELUDE R"glsl(void main() {
    vTexCoord = aTexCoord;
    gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);
}
)glsl";

namespace {

// The frame's ARGB words lie in memory as the bytes B, G, R, A, top row first: read upside down and swizzled.
static_assert(std::endian::native == std::endian::little, "the frame's words are read as little-endian bytes");
// The word 0x80FF4020 lies as 20 40 FF 80 and is sampled as r=20, g=40, b=FF, a=80; .bgra puts it
// back to FF 40 20 80. An incoming v of 1 reads v = 0, the first row uploaded.
const char* const COPY_FRAGMENT = PLATFORM_GL_FRAGMENT_PRELUDE R"glsl(void main() {
    gl_FragColor = texture2D(uImage0, vec2(vTexCoord.x, 1.0 - vTexCoord.y)).bgra;
}
)glsl";

}  // namespace

std::unique_ptr<GLPresenter> GLPresenter::create(std::shared_ptr<Context> context, std::string* error) {
    if (!context) {
        if (error) *error = "no GL context";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GLPresenter> presenter(new GLPresenter());
    presenter->ctx_ = std::move(context);
    std::string log;
    presenter->copy_ = Program::build(VERTEX_SHADER, COPY_FRAGMENT, &log);
    if (!presenter->copy_) {
        if (error) *error = "the presenter's copy program failed: " + log;
        return nullptr;
    }
    presenter->fullScreen_ = std::make_unique<FullScreenQuad>();
    return presenter;
}

// Defined here because the header only forward-declares the types its unique_ptr members must
// delete.
GLPresenter::~GLPresenter() = default;

void GLPresenter::setPassChain(PassChain chain) {
    chain_ = std::move(chain);
}

void GLPresenter::ensureBackBuffer(int width, int height) {
    // Recorded for a window too: bindOutput and the viewport flips need the size even when no
    // framebuffer object is made.
    outW_ = width;
    outH_ = height;
    if (!ctx_->headless()) return;
    if (backTexture_ && backTexture_->width() == width && backTexture_->height() == height) return;
    // The framebuffer goes before the texture it was built on.
    backBuffer_.reset();
    backTexture_ = std::make_unique<Texture>(width, height);
    backBuffer_ = std::make_unique<Framebuffer>(*backTexture_);
}

bool GLPresenter::present(const uint32_t* argb, int width, int height, int stride, int outputWidth, int outputHeight,
                          const Placement& placement) {
    if (!draw(argb, width, height, stride, outputWidth, outputHeight, placement)) return false;
    show();
    return true;
}

void GLPresenter::show() {
    ctx_->swapBuffers();
}

// The caller sets the target, viewport and blending beforehand; this leaves texture unit 0 empty
// and no program in use.
void GLPresenter::drawWords(const Texture& words) const {
    copy_->use();
    words.bind(0);
    // A sampler uniform takes the texture unit's number, not the texture's id, and is written to
    // the program in use.
    glUniform1i(copy_->uniform(IMAGE_SAMPLER), 0);
    fullScreen_->draw(copy_->attribute(VERTEX_ATTRIBUTE), copy_->attribute(TEX_COORD_ATTRIBUTE));
    Texture::unbind(0);
    Program::useNone();
}

bool GLPresenter::draw(const uint32_t* argb, int width, int height, int stride, int outputWidth, int outputHeight,
                       const Placement& placement) {
    if (!argb) return false;
    if (!frame_) frame_ = std::make_unique<Texture>(width, height);
    // A refused upload returns before the size, placement or target changes, so the last picture
    // drawn stays.
    if (!frame_->uploadWords(argb, width, height, stride)) return false;
    // One missing dimension replaces both: 800 by 0 is treated like 0 by 0.
    if (outputWidth <= 0 || outputHeight <= 0) {
        if (ctx_->headless()) {
            outputWidth = width;
            outputHeight = height;
        } else {
            ctx_->drawableSize(outputWidth, outputHeight);
        }
    }
    ensureBackBuffer(outputWidth, outputHeight);
    place_ = placement;
    // The fallback placement covers the whole output but keeps the caller's background.
    if (place_.width <= 0 || place_.height <= 0) place_ = {0, 0, outputWidth, outputHeight, placement.background};
    glDisable(GL_BLEND);
    // The bands around the frame; the frame's area is drawn over.
    bindOutput();
    // Each channel becomes a float from 0 to 1: 0x336699 clears to 0.2, 0.4, 0.6.
    Framebuffer::clear(((place_.background >> 16) & 0xFF) / 255.0f, ((place_.background >> 8) & 0xFF) / 255.0f,
                       (place_.background & 0xFF) / 255.0f, 1);
    if (chain_) {
        if (!frameRGBA_ || frameRGBA_->width() != width || frameRGBA_->height() != height) {
            frameRGBABuffer_.reset();
            frameRGBA_ = std::make_unique<Texture>(width, height);
            frameRGBABuffer_ = std::make_unique<Framebuffer>(*frameRGBA_);
        }
        frameRGBABuffer_->bind();
        drawWords(*frame_);
        // The frame's own texture is still the render target here. A pass must bind another target
        // before it samples the frame, since GL leaves reading a texture while drawing into it
        // undefined.
        chain_(*this, *frameRGBA_);
    } else {
        bindBackBuffer();
        drawWords(*frame_);
    }
    return true;
}

bool GLPresenter::drawOverlay(const uint32_t* argb, int width, int height, int stride, const Placement& placement) {
    if (!argb || width <= 0 || height <= 0 || placement.width <= 0 || placement.height <= 0) return false;
    // The overlay has its own texture, so a size unlike the frame's does not force frame_ to be
    // reallocated on each draw.
    if (!overlay_) overlay_ = std::make_unique<Texture>(width, height);
    if (!overlay_->uploadWords(argb, width, height, stride)) return false;
    bindOutput();
    // Placement counts from the top and GL from the bottom: with an output 600 high, y = 20 and
    // height = 400 give a GL y of 180.
    glViewport(placement.x, outH_ - (placement.y + placement.height), placement.width, placement.height);
    // Premultiplied source over what the frame and the passes left.
    glEnable(GL_BLEND);
    // The colour already carries its alpha, so it is added unscaled: 0x80800000 over white gives
    // red 128 + 127 = 255 and green 0 + 127.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawWords(*overlay_);
    glDisable(GL_BLEND);
    return true;
}

void GLPresenter::bindOutput() const {
    // ensureBackBuffer makes this object only when headless, so for a window it stays null.
    if (backBuffer_)
        backBuffer_->bind();
    else
        Framebuffer::bindDefault(outW_, outH_);
}

void GLPresenter::bindBackBuffer() const {
    bindOutput();
    // GL counts rows from the bottom.
    glViewport(place_.x, outH_ - (place_.y + place_.height), place_.width, place_.height);
}

std::vector<uint32_t> GLPresenter::readBackBuffer() const {
    if (backBuffer_) return backBuffer_->readPixels();
    // readPixels takes the bound framebuffer, so the window's is bound for the read and the
    // caller's binding is put back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint32_t> pixels = readPixels(0, 0, outW_, outH_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace platform::gl
