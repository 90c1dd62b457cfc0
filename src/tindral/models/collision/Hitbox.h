#pragma once

#include <memory>

#include "tindral/models/collision/Mask.h"

namespace tindral::models::collision {

// A rectangle mask: a box of whole scene pixels at an offset from the parent's simple-collision position
// (colX, colY). Boxes collide only when they overlap by more than an edge.
class Hitbox : public Mask {
public:
    RT_CLASS()

    static constexpr const char* CLASS_NAME = "com.tindral.models.collision.Hitbox";

    explicit Hitbox(rt::Int width = 1, rt::Int height = 1, rt::Int x = 0, rt::Int y = 0, bool solid = true,
                    rt::Int groupID = 0);

    bool collideMask(Mask& other) override;
    void update() override;
    virtual bool collideHitbox(Mask& other);

    // A copy without parent or list.
    std::shared_ptr<Hitbox> clone() const;

    rt::Int get_x() const { return _x; }
    rt::Int get_y() const { return _y; }
    rt::Int get_width() const { return _width; }
    rt::Int get_height() const { return _height; }
    // Each setter does nothing for the current value; otherwise it stores the value and updates the list that
    // holds the hitbox, or else the hitbox itself when it has a parent.
    rt::Int set_x(rt::Int value);
    rt::Int set_y(rt::Int value);
    rt::Int set_width(rt::Int value);
    rt::Int set_height(rt::Int value);

    rt::Int _width = 1;
    rt::Int _height = 1;
    rt::Int _x = 0;
    rt::Int _y = 0;

private:
    rt::Int changed(rt::Int& field, rt::Int value);
};

}  // namespace tindral::models::collision
