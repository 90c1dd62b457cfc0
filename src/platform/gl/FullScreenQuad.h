#pragma once

namespace platform::gl {

// Two triangles covering the viewport: six vertices of (x, y, u, v) floats, 16 bytes each, position at byte 0 and
// texture coordinate at byte 8; (u, v) runs from (0, 0) at the bottom left to (1, 1) at the top right.
class FullScreenQuad {
public:
    static constexpr int VERTEX_COUNT = 6;
    static constexpr int STRIDE = 16;
    static const float VERTICES[24];

    FullScreenQuad();
    ~FullScreenQuad();
    FullScreenQuad(const FullScreenQuad&) = delete;
    FullScreenQuad& operator=(const FullScreenQuad&) = delete;

    // Draws with the current program, feeding the two attribute slots (a slot of -1 is left out).
    void draw(int vertexSlot, int texCoordSlot) const;

    unsigned buffer() const { return buffer_; }

private:
    unsigned buffer_ = 0;
};

}  // namespace platform::gl
