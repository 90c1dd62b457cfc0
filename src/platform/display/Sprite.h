#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector drawing, drawn below its children.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Kind kind() const override { return Kind::Sprite; }
    // The same object for the sprite's whole life.
    const std::shared_ptr<Graphics>& graphics() const { return drawing_; }
    bool buttonMode() const { return button_; }
    void setButtonMode(bool v) { button_ = v; }
    bool useHandCursor() const { return handCursor_; }
    void setUseHandCursor(bool v) { handCursor_ = v; }

    Rectangle contentBounds() const override { return drawing_->bounds(); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;

private:
    std::shared_ptr<Graphics> drawing_;
    bool button_ = false;
    bool handCursor_ = true;
};

}  // namespace platform
