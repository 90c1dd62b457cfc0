/*
 * Wraps a framebuffer object that renders into a texture. Construction and readPixels restore the
 * previous binding, while bind and bindDefault change both binding and viewport for the draws that
 * follow.
 */
#include "platform/gl/Framebuffer.h"

#include <GLES2/gl2.h>

#include "platform/gl/Context.h"
#include "platform/gl/Pixels.h"
#include "platform/gl/Texture.h"

namespace platform::gl {

Framebuffer::Framebuffer(const Texture& colour) : width_(colour.width()), height_(colour.height()) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &id_);
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
    // Checked once while bound; status() and complete() report this stored result.
    completeness_ = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Framebuffer::~Framebuffer() {
    // Deleting needs a current GL context, so without one no call is made.
    if (id_ && Context::current()) glDeleteFramebuffers(1, &id_);
}

bool Framebuffer::complete() const {
    return completeness_ == GL_FRAMEBUFFER_COMPLETE;
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    // The viewport does not follow the binding, so it is set to the texture's size here.
    glViewport(0, 0, width_, height_);
}

void Framebuffer::bindDefault(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void Framebuffer::clear(float red, float green, float blue, float alpha) {
    glClearColor(red, green, blue, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint32_t> Framebuffer::readPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    // The gl:: prefix is needed because the member of the same name hides the free function.
    std::vector<uint32_t> pixels = gl::readPixels(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace platform::gl
