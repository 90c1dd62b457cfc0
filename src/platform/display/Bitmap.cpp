#include "platform/display/Bitmap.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, PixelSnapping pixelSnapping, bool smoothing)
    : data(std::move(bitmapData)), snapping(pixelSnapping), smooth(smoothing) {}

Bitmap::~Bitmap() = default;

Rectangle Bitmap::contentBounds() const {
    if (!data) return {};
    return {0, 0, double(data->width()), double(data->height())};
}

}  // namespace platform
