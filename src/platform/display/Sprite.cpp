/*
 * Gives a container its own drawing and tests points against that alone, by exact shape or by
 * bounds.
 */
#include "platform/display/Sprite.h"

namespace platform {

Sprite::Sprite() : drawing_(std::make_shared<Graphics>()) {}
Sprite::~Sprite() = default;

bool Sprite::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (drawing_->empty()) return false;
    return shapeFlag ? drawing_->hitTest(lx, ly) : drawing_->bounds().contains(lx, ly);
}

}  // namespace platform
