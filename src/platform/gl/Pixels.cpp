/*
 * Converts images between top-first ARGB words and bottom-first RGBA bytes, flipping the rows and
 * reordering the channels in one pass. glToARGB undoes argbToGL for tightly packed images.
 * readPixels fetches a rectangle from GL and returns it through glToARGB.
 */
#include "platform/gl/Pixels.h"

#include <GLES2/gl2.h>

#include <bit>
#include <cstddef>

namespace platform::gl {

namespace {

// ARGB word <-> the word whose bytes in memory read R, G, B, A.
inline uint32_t swapRedBlue(uint32_t p) {
    // Alpha and green stay while red and blue trade places: 0x80FF4020 becomes 0x802040FF. Doing
    // it twice restores the word, so it serves both directions.
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

inline uint32_t argbToRGBABytes(uint32_t p) {
    if constexpr (std::endian::native == std::endian::little) return swapRedBlue(p);
    // Big-endian needs a rotation instead: 0x80FF4020 becomes 0xFF402080, and rgbaBytesToARGB
    // rotates it back.
    return (p << 8) | (p >> 24);
}

inline uint32_t rgbaBytesToARGB(uint32_t p) {
    if constexpr (std::endian::native == std::endian::little) return swapRedBlue(p);
    return (p >> 8) | (p << 24);
}

}  // namespace

std::vector<uint32_t> argbToGL(const uint32_t* pixels, int width, int height, int stride) {
    if (stride <= 0) stride = width;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The source is walked from its last row: with a height of 3, output row 0 comes from
        // source row 2. Stride skips padding; the output has none.
        const uint32_t* src = pixels + static_cast<size_t>(height - 1 - row) * stride;
        uint32_t* dst = out.data() + static_cast<size_t>(row) * width;
        for (int x = 0; x < width; ++x) dst[x] = argbToRGBABytes(src[x]);
    }
    return out;
}

std::vector<uint32_t> glToARGB(const uint32_t* rgba, int width, int height) {
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const uint32_t* src = rgba + static_cast<size_t>(height - 1 - row) * width;
        uint32_t* dst = out.data() + static_cast<size_t>(row) * width;
        for (int x = 0; x < width; ++x) dst[x] = rgbaBytesToARGB(src[x]);
    }
    return out;
}

std::vector<uint32_t> readPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint32_t> rgba(static_cast<size_t>(width) * height);
    // RGBA rows are multiples of 4 bytes, so this alignment adds no padding and the rows fill the
    // vector exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glToARGB(rgba.data(), width, height);
}

}  // namespace platform::gl
