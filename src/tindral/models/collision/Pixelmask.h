#pragma once

#include <memory>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tindral/models/collision/Hitbox.h"

namespace platform {
class BitmapData;
}

namespace tindral::models::collision {

// A mask made from a bitmap and an alpha threshold. Pixel-precise tests are not available on this platform: it
// never collides with anything.
class Pixelmask : public Hitbox {
public:
    RT_CLASS()

    static constexpr const char* CLASS_NAME = "com.tindral.models.collision.Pixelmask";

    // "Invalid Pixelmask source image." without a bitmap.
    explicit Pixelmask(std::shared_ptr<platform::BitmapData> source, rt::Int x = 0, rt::Int y = 0);

    bool collideMask(Mask&) override { return false; }
    bool collideHitbox(Mask&) override { return false; }
    bool collidePixelmask(Mask&) { return false; }

    std::shared_ptr<platform::BitmapData> get_data() const { return _data; }
    std::shared_ptr<platform::BitmapData> set_data(std::shared_ptr<platform::BitmapData> value);

    rt::Int threshold = 1;
    std::shared_ptr<platform::BitmapData> _data;
    platform::Rectangle _rect;
    platform::Point _point;
    platform::Point _point2;
};

}  // namespace tindral::models::collision
