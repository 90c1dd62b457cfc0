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
    const std::shared_ptr<Graphics>& graphics() const { return drawing; }
    bool buttonMode() const { return button; }
    void setButtonMode(bool v) { button = v; }
    bool useHandCursor() const { return handCursor; }
    void setUseHandCursor(bool v) { handCursor = v; }

    Rectangle contentBounds() const override { return drawing->bounds(); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;

private:
    std::shared_ptr<Graphics> drawing;
    bool button = false;
    bool handCursor = true;
};

}  // namespace platform
