#include "platform/display/Sprite.h"

namespace platform {

Sprite::Sprite() : drawing(std::make_shared<Graphics>()) {}
Sprite::~Sprite() = default;

bool Sprite::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (drawing->empty()) return false;
    return shapeFlag ? drawing->hitTest(lx, ly) : drawing->bounds().contains(lx, ly);
}

}  // namespace platform
