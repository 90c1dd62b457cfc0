#include "platform/gl/Framebuffer.h"

#include <GLES2/gl2.h>

#include "platform/gl/Context.h"
#include "platform/gl/Pixels.h"
#include "platform/gl/Texture.h"

namespace platform::gl {

Framebuffer::Framebuffer(const Texture& colour) : w(colour.width()), h(colour.height()) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.id(), 0);
    completeness = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

Framebuffer::~Framebuffer() {
    if (name && Context::current()) glDeleteFramebuffers(1, &name);
}

bool Framebuffer::complete() const {
    return completeness == GL_FRAMEBUFFER_COMPLETE;
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    glViewport(0, 0, w, h);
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
    glBindFramebuffer(GL_FRAMEBUFFER, name);
    std::vector<uint32_t> pixels = gl::readPixels(0, 0, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

}  // namespace platform::gl
