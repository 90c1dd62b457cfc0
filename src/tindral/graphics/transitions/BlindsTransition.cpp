/*
 * Covers or uncovers the screen with equal vertical strips whose width is tweened. The constructor
 * picks the begin and end widths from the direction, start puts a shape on the layer and starts
 * the tween, and draw repaints the strips from the tween's current value. cleanup takes the shape
 * off again.
 */
#include "tindral/graphics/transitions/BlindsTransition.h"

#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "runtime/Trace.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/graphics/transitions/BlindsTransition",
                              "com.tindral.graphics.transitions.BlindsTransition"};
}

BlindsTransition::BlindsTransition(const std::string& direction, rt::Float duration, rt::Int numBlinds, rt::Int color)
    : ColoredTransition(direction, duration, color), numBlinds(numBlinds) {
    // A screen 640 wide with 10 blinds gives slots of 64.
    const rt::Float slot = screenW() / numBlinds;
    if (direction == IN) {
        beginBlindWidth = slot;
    } else if (direction == OUT) {
        endBlindWidth = slot;
    } else {
        rt::trace(HERE.at(0, "new"), "Invalid transition direction: " + direction);
        // Both widths are still 0 here, so there is nothing to animate and the transition counts
        // as finished from the outset.
        complete = true;
    }
}

void BlindsTransition::start() {
    active = true;
    // The top and height are set once here; draw changes only x and the width.
    blindRect = platform::Rectangle{0, 0, beginBlindWidth, screenH()};
    rect = std::make_shared<platform::Shape>();
    graphics = rect->graphics();
    // Covers the screen at once, so that the scene does not show before the first draw replaces
    // this fill with the blinds.
    if (direction == IN) fillScreen(*graphics, color, screenW(), screenH());
    addToLayer(rect);
    blindWidth = tweenFloat(beginBlindWidth, endBlindWidth);
}

void BlindsTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!graphics || !blindWidth) return;
    const rt::Float slot = screenW() / numBlinds;
    graphics->clear();
    graphics->beginFill(static_cast<uint32_t>(color) & 0xFFFFFF, 1);
    blindRect.x = 0;
    blindRect.width = blindWidth->value;
    // Keeps each blind against the right edge of its slot: with a slot of 64 and a width of 16,
    // the first spans 48 to 64 and the second 112 to 128.
    if (direction == IN) blindRect.x = slot - blindWidth->value;
    for (rt::Int i = 0; i < numBlinds; ++i) {
        graphics->drawRect(blindRect.x, blindRect.y, blindRect.width, blindRect.height);
        blindRect.x += slot;
    }
    graphics->endFill();
}

void BlindsTransition::cleanup() {
    takeOff(rect);
    // draw tests this pointer, so a call after cleanup does nothing.
    graphics = nullptr;
}

}  // namespace tindral::graphics::transitions
