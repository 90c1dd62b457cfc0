#pragma once

#include "platform/geom/Rectangle.h"
#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::graphics::transitions {

// Vertical blinds in the colour: "out" grows them from the left edge of their slots until they cover the
// screen, "in" narrows them toward the right edge of their slots.
class BlindsTransition : public ColoredTransition {
public:
    BlindsTransition(const std::string& direction, rt::Float duration, rt::Int numBlinds = 10,
                     rt::Int color = DEFAULT_COLOR);

    void start() override;
    void cleanup() override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    rt::Int numBlinds;
    std::shared_ptr<utils::motion::TweenFloat> blindWidth;
    rt::Float beginBlindWidth = 0;
    rt::Float endBlindWidth = 0;
    platform::Rectangle blindRect;
    std::shared_ptr<platform::Shape> rect;
    std::shared_ptr<platform::Graphics> graphics;
};

}  // namespace tindral::graphics::transitions
