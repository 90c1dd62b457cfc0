/*
 * Recolours pixels by running red, green, blue and alpha through twenty matrix coefficients. Both
 * entry points first call coefficients, which turns the shared array into a plain float table, so
 * an edit to the array takes effect from the next call. apply works in place on premultiplied
 * pixels, so it divides alpha out before the matrix and multiplies the new alpha back in
 * afterwards; transform takes and returns unpremultiplied colour and skips both steps.
 */
#include "platform/filters/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PixelOps.h"

namespace platform {

namespace {

// Rounds to nearest and saturates, so 127.5 gives 128. The negated test also turns NaN into 0
// before it can reach the integer cast.
inline uint32_t clampByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint32_t>(v + 0.5f);
}

// 255 / alpha for every alpha, so unpremultiplying costs one lookup per pixel. Entry 0 is 0, which
// makes a fully transparent pixel enter the matrix as black.
struct Reciprocals {
    float of[256];
    Reciprocals() {
        of[0] = 0;
        for (int a = 1; a < 256; ++a) of[a] = 255.0f / a;
    }
};
const Reciprocals reciprocals;

}  // namespace

ColorMatrixFilter::ColorMatrixFilter(std::shared_ptr<Values> matrix) : values_(std::move(matrix)) {}

std::shared_ptr<BitmapFilter> ColorMatrixFilter::clone() const {
    // The clone gets a new array built from the current items; a null matrix stays null and so
    // remains the identity.
    return std::make_shared<ColorMatrixFilter>(values_ ? std::make_shared<Values>(values_->items()) : nullptr);
}

void ColorMatrixFilter::coefficients(float m[20]) const {
    static const float identity[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    if (!values_) {
        std::copy(identity, identity + 20, m);
        return;
    }
    const auto& items = values_->items();
    for (size_t i = 0; i < 20; ++i) {
        double v = i < items.size() ? items[i] : 0.0;

        m[i] = std::isfinite(v) ? float(v) : 0.0f;
    }
}

uint32_t ColorMatrixFilter::transform(uint32_t argb) const {
    float m[20];
    coefficients(m);
    float a = float(argb >> 24), r = float((argb >> 16) & 0xFF), g = float((argb >> 8) & 0xFF), b = float(argb & 0xFF);
    uint32_t nr = clampByte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
    uint32_t ng = clampByte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
    uint32_t nb = clampByte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
    uint32_t na = clampByte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
    return (na << 24) | (nr << 16) | (ng << 8) | nb;
}

void ColorMatrixFilter::apply(uint32_t* pixels, int width, int height, int stride) const {
    float m[20];
    coefficients(m);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels + size_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t pa = p >> 24;
            // For 0x80400000 alpha is 128, k is about 1.992 and red becomes 64 * 1.992 = 127.5.
            float k = reciprocals.of[pa];
            float a = float(pa), r = float((p >> 16) & 0xFF) * k, g = float((p >> 8) & 0xFF) * k,
                  b = float(p & 0xFF) * k;
            uint32_t na = clampByte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
            // Alpha is computed first because a premultiplied pixel with zero alpha must have zero
            // colour too.
            if (na == 0) {
                row[x] = 0;
                continue;
            }
            uint32_t nr = clampByte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            uint32_t ng = clampByte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            uint32_t nb = clampByte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            if (na != 255) {
                nr = mulDiv255(nr, na);
                ng = mulDiv255(ng, na);
                nb = mulDiv255(nb, na);
            }
            row[x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

}  // namespace platform
