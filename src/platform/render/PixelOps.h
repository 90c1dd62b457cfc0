#pragma once

#include <cstdint>

namespace platform {

// c × a / 255, rounded, for bytes.
inline uint32_t mulDiv255(uint32_t c, uint32_t a) {
    uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Every channel of a premultiplied pixel multiplied by a / 255 (the pixel drawn at that opacity).
inline uint32_t scalePixel(uint32_t p, uint32_t a) {
    return (mulDiv255(p >> 24, a) << 24) | (mulDiv255((p >> 16) & 0xFF, a) << 16) |
           (mulDiv255((p >> 8) & 0xFF, a) << 8) | mulDiv255(p & 0xFF, a);
}

// The channels of 0xRRGGBB as 0 to 1.
struct UnitRgb {
    double r, g, b;
};
inline UnitRgb unitRgb(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

}  // namespace platform
