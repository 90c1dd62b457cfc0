/*
 * Keeps a viewport-covering quad in a vertex buffer, uploaded once at construction, and draws it
 * with whatever program is bound. A GL context must be current when it is constructed and drawn.
 */
#include "platform/gl/FullScreenQuad.h"

#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/gl/Context.h"

namespace platform::gl {

// Both triangles run counter-clockwise and share the diagonal from bottom right to top left. Each
// u is (x + 1) / 2, and v likewise from y.
const float FullScreenQuad::VERTICES[24] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1,
                                            1,  -1, 1, 0, 1, 1,  1, 1, -1, 1, 0, 1};

FullScreenQuad::FullScreenQuad() {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof VERTICES, VERTICES, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

FullScreenQuad::~FullScreenQuad() {
    if (buffer_ && Context::current()) glDeleteBuffers(1, &buffer_);
}

void FullScreenQuad::draw(int vertexSlot, int texCoordSlot) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertexSlot >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(vertexSlot));
        glVertexAttribPointer(static_cast<GLuint>(vertexSlot), 2, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
    }
    if (texCoordSlot >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(texCoordSlot));
        // With a buffer bound, the last argument is a byte offset: 8 skips the two position
        // floats.
        glVertexAttribPointer(static_cast<GLuint>(texCoordSlot), 2, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(8)));
    }
    glDrawArrays(GL_TRIANGLES, 0, VERTEX_COUNT);
    // Slots are switched off again so that a later draw with another layout does not read from
    // this buffer.
    if (vertexSlot >= 0) glDisableVertexAttribArray(static_cast<GLuint>(vertexSlot));
    if (texCoordSlot >= 0) glDisableVertexAttribArray(static_cast<GLuint>(texCoordSlot));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace platform::gl
