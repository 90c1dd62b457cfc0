#pragma once

#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

enum class PixelSnapping { NEVER, ALWAYS, AUTO };

// Shows a BitmapData at its own pixel size in the object's coordinates. Several bitmaps may show the same data.
// Sampling is nearest-neighbour unless smoothing is set. With pixel snapping AUTO an unrotated, unscaled bitmap
// lands on whole device pixels; ALWAYS snaps the position whatever the transform.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, PixelSnapping pixelSnapping = PixelSnapping::AUTO,
                    bool smoothing = false);
    ~Bitmap() override;

    Kind kind() const override { return Kind::Bitmap; }
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
    PixelSnapping pixelSnapping() const { return snapping_; }
    void setPixelSnapping(PixelSnapping p) { snapping_ = p; }
    bool smoothing() const { return smooth_; }
    void setSmoothing(bool v) { smooth_ = v; }

    Rectangle contentBounds() const override;

private:
    std::shared_ptr<BitmapData> data_;
    PixelSnapping snapping_;
    bool smooth_;
};

}  // namespace platform
