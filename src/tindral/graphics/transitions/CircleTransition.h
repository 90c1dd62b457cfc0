#pragma once

#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::graphics::transitions {

// The colour with a centred circular opening onto the live scene: "in" widens it from 0 to the distance from the
// corner to the centre (rounded up), "out" closes it.
class CircleTransition : public ColoredTransition {
public:
    CircleTransition(const std::string& direction, rt::Float duration, rt::Int color = DEFAULT_COLOR);

    void start() override;
    void cleanup() override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    std::shared_ptr<utils::motion::TweenFloat> radius;
    rt::Int beginRadius = 0;
    rt::Int endRadius = 0;
    std::shared_ptr<platform::BitmapData> circleImg;
    std::shared_ptr<platform::Shape> s;
};

}  // namespace tindral::graphics::transitions
