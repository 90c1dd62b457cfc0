#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/graphics/EngineScaleUpdateListener.h"

namespace tindral::graphics {

class BitmapTweenProperties;

// One bitmap placed in scene units on an actor, the HUD or a layer, turning and scaling about its origin (an image
// point, set by setOrigin). The position is taken relative to the parent's anchor (display pixels), a point the
// parent shares and updates in place.
class BitmapWrapper : public platform::Sprite, public EngineScaleUpdateListener {
public:
    RT_CLASS()

    // A null bitmap is "Null Object Reference".
    explicit BitmapWrapper(std::shared_ptr<platform::Bitmap> img);

    rt::Float set_imgX(rt::Float value);
    rt::Float get_imgX() const { return imgX; }
    rt::Float set_imgY(rt::Float value);
    rt::Float get_imgY() const { return imgY; }
    bool set_smoothing(bool value);
    bool get_smoothing() const { return img->smoothing(); }
    // Moves the pivot to image point (x, y) without moving the (unturned, unscaled) image.
    void setOrigin(rt::Float originX, rt::Float originY);
    // Places the wrapper and its image again at the current engine scale.
    void updateScale() override;
    void updatePosition();
    // The wrapper's four tweens, made on first read.
    std::shared_ptr<BitmapTweenProperties> get_tweenProps();

    std::shared_ptr<platform::Bitmap> img;
    rt::Float offsetX = 0;
    rt::Float offsetY = 0;
    std::shared_ptr<platform::Point> cacheParentAnchor;
    rt::Float imgX = 0;
    rt::Float imgY = 0;
    std::shared_ptr<BitmapTweenProperties> tweenProps;
};

}  // namespace tindral::graphics
