#pragma once

#include <cstdint>
#include <vector>

namespace platform::gl {

// CPU images are ARGB words, top row first; GL takes and gives RGBA bytes, bottom row first.
std::vector<uint32_t> argbToGL(const uint32_t* pixels, int width, int height, int stride);
std::vector<uint32_t> glToARGB(const uint32_t* rgba, int width, int height);

// The ARGB pixels of a rectangle of the bound framebuffer (x, y from its bottom-left corner), top row first.
std::vector<uint32_t> readPixels(int x, int y, int width, int height);

}  // namespace platform::gl
