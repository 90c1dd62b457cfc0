#pragma once

#include <vector>

#include "platform/geom/Point.h"
#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::graphics::transitions {

// A jittered grid of circles that grow from radius 0 until each covers its cell: "in" opens them as windows onto
// the live scene over the colour, "out" grows them in the colour over the scene. The grid is laid out in start.
class BubblesTransition : public ColoredTransition {
public:
    BubblesTransition(const std::string& direction, rt::Float duration, rt::Int numBubbles = 50,
                      rt::Int color = DEFAULT_COLOR);

    void start() override;
    void cleanup() override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    rt::Int numBubbles;
    std::shared_ptr<utils::motion::TweenFloat> radius;
    rt::Float beginRadius = 0;
    rt::Float endRadius = 0;
    std::shared_ptr<platform::Shape> rect;
    std::shared_ptr<platform::Graphics> graphics;
    std::shared_ptr<platform::BitmapData> drawBitmap;
    std::vector<platform::Point> bubblePositions;
    rt::Int screenWidth = 0;
    rt::Int screenHeight = 0;
};

}  // namespace tindral::graphics::transitions
