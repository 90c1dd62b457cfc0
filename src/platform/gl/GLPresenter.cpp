#include "platform/gl/GLPresenter.h"

#include <GLES2/gl2.h>

#include <bit>

#include "platform/gl/Context.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/FullScreenQuad.h"
#include "platform/gl/Pixels.h"
#include "platform/gl/Program.h"
#include "platform/gl/Texture.h"

namespace platform::gl {

const char* const GLPresenter::VERTEX_SHADER =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "attribute vec4 aVertex;\n"
    "attribute vec2 aTexCoord;\n"
    "varying vec2 vTexCoord;\n"
    "void main() {\n"
    "    vTexCoord = aTexCoord;\n"
    "    gl_Position = vec4(aVertex.x, aVertex.y, 0.0, 1.0);\n"
    "}\n";

namespace {

// The frame's ARGB words lie in memory as the bytes B, G, R, A, top row first: read upside down and swizzled.
static_assert(std::endian::native == std::endian::little, "the frame's words are read as little-endian bytes");
const char* const COPY_FRAGMENT =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 vTexCoord;\n"
    "uniform sampler2D uImage0;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(uImage0, vec2(vTexCoord.x, 1.0 - vTexCoord.y)).bgra;\n"
    "}\n";

}  // namespace

std::unique_ptr<GLPresenter> GLPresenter::create(std::shared_ptr<Context> context, std::string* error) {
    if (!context) {
        if (error) *error = "no GL context";
        return nullptr;
    }
    std::unique_ptr<GLPresenter> presenter(new GLPresenter());
    presenter->ctx = std::move(context);
    std::string log;
    presenter->copy = Program::build(VERTEX_SHADER, COPY_FRAGMENT, &log);
    if (!presenter->copy) {
        if (error) *error = "the presenter's copy program failed: " + log;
        return nullptr;
    }
    presenter->fullScreen = std::make_unique<FullScreenQuad>();
    return presenter;
}

GLPresenter::~GLPresenter() = default;

void GLPresenter::setPassChain(PassChain passes) {
    chain = std::move(passes);
}

void GLPresenter::ensureBackBuffer(int width, int height) {
    outW = width;
    outH = height;
    if (!ctx->headless()) return;
    if (backTexture && backTexture->width() == width && backTexture->height() == height) return;
    backBuffer.reset();
    backTexture = std::make_unique<Texture>(width, height);
    backBuffer = std::make_unique<Framebuffer>(*backTexture);
}

bool GLPresenter::present(const uint32_t* argb, int width, int height, int stride, int outputWidth, int outputHeight,
                          const Placement& placement) {
    if (!draw(argb, width, height, stride, outputWidth, outputHeight, placement)) return false;
    show();
    return true;
}

void GLPresenter::show() {
    ctx->swapBuffers();
}

void GLPresenter::drawWords(const Texture& words) const {
    copy->use();
    words.bind(0);
    glUniform1i(copy->uniform("uImage0"), 0);
    fullScreen->draw(copy->attribute("aVertex"), copy->attribute("aTexCoord"));
    Texture::unbind(0);
    Program::useNone();
}

bool GLPresenter::draw(const uint32_t* argb, int width, int height, int stride, int outputWidth, int outputHeight,
                       const Placement& placement) {
    if (!argb) return false;
    if (!frame) frame = std::make_unique<Texture>(width, height);
    if (!frame->uploadWords(argb, width, height, stride)) return false;
    if (outputWidth <= 0 || outputHeight <= 0) {
        if (ctx->headless()) {
            outputWidth = width;
            outputHeight = height;
        } else {
            ctx->drawableSize(outputWidth, outputHeight);
        }
    }
    ensureBackBuffer(outputWidth, outputHeight);
    place = placement;
    if (place.width <= 0 || place.height <= 0) place = {0, 0, outputWidth, outputHeight, placement.background};
    glDisable(GL_BLEND);
    // The bands around the frame; the frame's area is drawn over.
    if (backBuffer)
        backBuffer->bind();
    else
        Framebuffer::bindDefault(outW, outH);
    Framebuffer::clear(((place.background >> 16) & 0xFF) / 255.0f, ((place.background >> 8) & 0xFF) / 255.0f,
                       (place.background & 0xFF) / 255.0f, 1);
    if (chain) {
        if (!frameRGBA || frameRGBA->width() != width || frameRGBA->height() != height) {
            frameRGBABuffer.reset();
            frameRGBA = std::make_unique<Texture>(width, height);
            frameRGBABuffer = std::make_unique<Framebuffer>(*frameRGBA);
        }
        frameRGBABuffer->bind();
        drawWords(*frame);
        chain(*this, *frameRGBA);
    } else {
        bindBackBuffer();
        drawWords(*frame);
    }
    return true;
}

void GLPresenter::bindBackBuffer() const {
    if (backBuffer)
        backBuffer->bind();
    else
        Framebuffer::bindDefault(outW, outH);
    // GL counts rows from the bottom.
    glViewport(place.x, outH - (place.y + place.height), place.width, place.height);
}

std::vector<uint32_t> GLPresenter::readBackBuffer() const {
    if (backBuffer) return backBuffer->readPixels();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint32_t> pixels = readPixels(0, 0, outW, outH);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace platform::gl
