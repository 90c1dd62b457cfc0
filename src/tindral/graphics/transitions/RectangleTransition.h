#pragma once

#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::utils::motion {
class TweenFloat2;
}

namespace tindral::graphics::transitions {

// The colour with a centred rectangular opening onto the live scene: "in" opens it from nothing to the whole
// screen, "out" closes it. It declares its colour after its picture and graphics, so it keeps a field of its own
// rather than the coloured base's; its default is the base's.
class RectangleTransition : public Transition {
public:
    RectangleTransition(const std::string& direction, rt::Float duration,
                        rt::Int color = ColoredTransition::DEFAULT_COLOR);

    void start() override;
    void cleanup() override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    std::shared_ptr<platform::BitmapData> rectangleImg;
    std::shared_ptr<platform::Graphics> graphics;
    rt::Int color;
    std::shared_ptr<utils::motion::TweenFloat2> size;
    rt::Int beginWidth = 0;
    rt::Int endWidth = 0;
    rt::Int beginHeight = 0;
    rt::Int endHeight = 0;
    std::shared_ptr<platform::Shape> rect;
};

}  // namespace tindral::graphics::transitions
