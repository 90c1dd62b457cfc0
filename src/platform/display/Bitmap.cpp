/*
 * Measures the shown picture at one unit per pixel from the origin; without a picture the bounds
 * are a default Rectangle.
 */
#include "platform/display/Bitmap.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, PixelSnapping pixelSnapping, bool smoothing)
    : data_(std::move(bitmapData)), snapping_(pixelSnapping), smooth_(smoothing) {}

Bitmap::~Bitmap() = default;

Rectangle Bitmap::contentBounds() const {
    if (!data_) return {};
    return {0, 0, double(data_->width()), double(data_->height())};
}

}  // namespace platform
