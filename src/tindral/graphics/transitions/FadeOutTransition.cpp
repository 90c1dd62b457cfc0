/*
 * Fades a full-screen colour by tweening a shape's alpha. The shape is painted once in startFade,
 * and update copies the tween's value to it.
 */
#include "tindral/graphics/transitions/FadeOutTransition.h"

#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

FadeOutTransition::FadeOutTransition(rt::Float duration, rt::Int color) : ColoredTransition(duration, color) {}

void FadeOutTransition::start() {
    startFade(0, 1);
}

// Shared with FadeInTransition, which passes the reverse range.
void FadeOutTransition::startFade(rt::Float from, rt::Float to) {
    active = true;
    rect = std::make_shared<platform::Shape>();
    // Set before the shape joins the layer, so it never shows at full alpha when the fade starts
    // from 0.
    rect->setAlpha(from);
    fillScreen(*rect->graphics(), color, screenW() + 4, screenH() + 4);
    addToLayer(rect);
    rectAlpha = tweenFloat(from, to);
}

void FadeOutTransition::cleanup() {
    takeOff(rect);
}

void FadeOutTransition::update(rt::Float) {
    if (rect && rectAlpha) rect->setAlpha(rectAlpha->value);
}

}  // namespace tindral::graphics::transitions
