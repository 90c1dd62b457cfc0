/*
 * Shows the live scene through a centred rectangle over a solid colour. The constructor picks the
 * begin and end sizes, start builds the shape and the tween between them, and draw rebuilds the
 * shape from the tween's current width and height. Outside the span from start to cleanup, draw
 * returns at once.
 */
#include "tindral/graphics/transitions/RectangleTransition.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::graphics::transitions {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/graphics/transitions/RectangleTransition",
                              "com.tindral.graphics.transitions.RectangleTransition"};
}

RectangleTransition::RectangleTransition(const std::string& direction, rt::Float duration, rt::Int color)
    : Transition(duration), color(color) {
    this->direction = direction;
    // Sizes not set here keep their 0: on an 800 by 600 screen "in" runs from 0 by 0 to 800 by
    // 600, and "out" runs the other way.
    if (direction == IN) {
        endWidth = rt::toInt(screenW());
        endHeight = rt::toInt(screenH());
    } else if (direction == OUT) {
        beginWidth = rt::toInt(screenW());
        beginHeight = rt::toInt(screenH());
    } else {
        rt::trace(HERE.at(0, "new"), "Invalid transition direction: " + direction);
        complete = true;
    }
}

void RectangleTransition::start() {
    active = true;
    size = std::make_shared<utils::motion::TweenFloat2>();
    rectangleImg = std::make_shared<platform::BitmapData>(rt::toInt(screenW()), rt::toInt(screenH()));
    rect = std::make_shared<platform::Shape>();
    graphics = rect->graphics();
    // Hides the scene at once, before the first draw; "out" begins with the opening at full size,
    // so it needs no cover.
    if (direction == IN) fillScreen(*graphics, color, screenW(), screenH());
    addToLayer(rect);
    size->onComplete = stopper();
    size->tween(beginWidth, endWidth, beginHeight, endHeight, utils::motion::Easing::linear, tweenMs());
}

void RectangleTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!graphics || !size) return;
    const rt::Float w = screenW(), h = screenH();
    graphics->clear();
    fillScreen(*graphics, color, w, h);
    pictureScene(*rectangleImg);
    graphics->beginBitmapFill(rectangleImg);
    // Half the leftover space goes on each side: an opening 200 wide on a screen 800 wide starts
    // at x = 300.
    graphics->drawRect((w - size->value1) * 0.5, (h - size->value2) * 0.5, size->value1, size->value2);
    graphics->endFill();
}

void RectangleTransition::cleanup() {
    takeOff(rect);
    graphics = nullptr;
}

}  // namespace tindral::graphics::transitions
