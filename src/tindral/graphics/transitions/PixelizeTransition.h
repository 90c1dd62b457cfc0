#pragma once

#include "platform/geom/Rectangle.h"
#include "tindral/graphics/transitions/Transition.h"

namespace platform {
class Bitmap;
}

namespace tindral::graphics::transitions {

// The live scene shown in square blocks whose size runs from beginPixelSize to endPixelSize; at size 1 the
// scene itself. The block grid is centred on the screen, each block the colour of the scene at its centre.
class PixelizeTransition : public Transition {
public:
    // Sizes below 1 count as 1.
    PixelizeTransition(rt::Float duration, rt::Int beginPixelSize, rt::Int endPixelSize);

    void start() override;
    void cleanup() override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    std::shared_ptr<utils::motion::TweenFloat> pixelSizeTween;
    rt::Int beginPixelSize;
    rt::Int endPixelSize;
    std::shared_ptr<platform::BitmapData> srcImg;
    std::shared_ptr<platform::BitmapData> displayImg;
    std::shared_ptr<platform::Bitmap> displayBitmap;
    rt::Int c = 0;
    rt::Int r = 0;
    rt::Int xOverflow = 0;
    rt::Int yOverflow = 0;
    platform::Rectangle pixelRect;
    rt::Int halfSize = 0;
};

}  // namespace tindral::graphics::transitions
