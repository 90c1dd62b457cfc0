#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// Vector drawing without children; not a pointer target itself (hits go to its container).
class Shape : public DisplayObject {
public:
    Shape();
    ~Shape() override;

    Kind kind() const override { return Kind::Shape; }
    const std::shared_ptr<Graphics>& graphics() const { return drawing_; }

    Rectangle contentBounds() const override { return drawing_->bounds(); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;

private:
    std::shared_ptr<Graphics> drawing_;
};

}  // namespace platform
