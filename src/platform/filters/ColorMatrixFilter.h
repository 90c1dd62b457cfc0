#pragma once

#include <memory>
#include <vector>

#include "platform/filters/BitmapFilter.h"
#include "runtime/Array.h"

namespace platform {

// A 4 × 5 colour matrix over unpremultiplied red, green, blue and alpha (offsets on the 0–255 scale), rows for
// the output red, green, blue and alpha. The filter keeps the array it is given, not a copy: a later change of
// the array changes what the filter does. Missing entries read as 0; a null array is the identity.
class ColorMatrixFilter : public BitmapFilter {
public:
    using Values = rt::Array<rt::Float>;

    explicit ColorMatrixFilter(std::shared_ptr<Values> matrix = nullptr);
    const std::shared_ptr<Values>& matrix() const { return values_; }
    void setMatrix(std::shared_ptr<Values> matrix) { values_ = std::move(matrix); }

    std::shared_ptr<BitmapFilter> clone() const override;
    void apply(uint32_t* pixels, int width, int height, int stride) const override;
    // The filter applied to one unpremultiplied 0xAARRGGBB value.
    uint32_t transform(uint32_t argb) const;

private:
    void coefficients(float out[20]) const;
    std::shared_ptr<Values> values_;
};

}  // namespace platform
