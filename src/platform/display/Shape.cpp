/*
 * Tests points against a shared drawing: shapeFlag chooses its exact hit test over its bounds, and
 * an empty drawing never hits.
 */
#include "platform/display/Shape.h"

namespace platform {

Shape::Shape() : drawing_(std::make_shared<Graphics>()) {}
Shape::~Shape() = default;

bool Shape::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (drawing_->empty()) return false;
    return shapeFlag ? drawing_->hitTest(lx, ly) : drawing_->bounds().contains(lx, ly);
}

}  // namespace platform
