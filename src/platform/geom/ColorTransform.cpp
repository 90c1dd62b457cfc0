/*
 * Scales and shifts colour channels, either on one packed colour or by folding two transforms into
 * one. Results are clamped to bytes only in transform; the stored multipliers and offsets keep
 * their full range.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Drops the fraction: 255 * 0.5 = 127.5 gives 127.
uint32_t channel(double v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v);
}
// Negative offsets wrap into the byte instead of clamping to 0: -1 gives 0xFF and -255 gives 0x01.
uint32_t offsetByte(double o) {
    double r = std::clamp(o, -255.0, 255.0);
    return static_cast<uint32_t>(static_cast<int>(std::lround(r)) & 0xFF);
}
}  // namespace

uint32_t ColorTransform::color() const {
    return (offsetByte(redOffset) << 16) | (offsetByte(greenOffset) << 8) | offsetByte(blueOffset);
}

void ColorTransform::setColor(uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

// Offsets are updated before multipliers so that passing the object itself still reads the old
// multipliers. Multiplier 0.5, offset 10 followed by 2, 5 gives multiplier 1, offset 10 * 2 + 5 =
// 25.
void ColorTransform::concat(const ColorTransform& s) {
    redOffset = redOffset * s.redMultiplier + s.redOffset;
    greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

uint32_t ColorTransform::transform(uint32_t argb) const {
    double a = (argb >> 24) & 0xFF, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return (channel(a * alphaMultiplier + alphaOffset) << 24) | (channel(r * redMultiplier + redOffset) << 16) |
           (channel(g * greenMultiplier + greenOffset) << 8) | channel(b * blueMultiplier + blueOffset);
}

}  // namespace platform
