#pragma once

#include <cstdint>

namespace platform {

// Per-channel multiplier and offset applied to unpremultiplied colour: c' = clamp(c * mul + offset).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm),
          greenMultiplier(gm),
          blueMultiplier(bm),
          alphaMultiplier(am),
          redOffset(ro),
          greenOffset(go),
          blueOffset(bo),
          alphaOffset(ao) {}

    // The RGB offsets as one 0xRRGGBB value; setting it zeroes the RGB multipliers (a solid tint).
    uint32_t color() const;
    void setColor(uint32_t rgb);
    // this = apply `second` after this.
    void concat(const ColorTransform& second);
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Only the alpha multiplier differs from identity: the renderer does that with a plain paint alpha.
    bool isAlphaOnly() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && redOffset == 0 &&
               greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    // Transforms one unpremultiplied 0xAARRGGBB value.
    uint32_t transform(uint32_t argb) const;
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
