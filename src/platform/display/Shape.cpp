#include "platform/display/Shape.h"

namespace platform {

Shape::Shape() : drawing(std::make_shared<Graphics>()) {}
Shape::~Shape() = default;

bool Shape::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (drawing->empty()) return false;
    return shapeFlag ? drawing->hitTest(lx, ly) : drawing->bounds().contains(lx, ly);
}

}  // namespace platform
