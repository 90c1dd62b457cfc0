/*
 * Fades a snapshot out over the running scene. start draws the snapshot into a bitmap and puts it
 * on the layer, and update then changes only the shape's alpha, so nothing is repainted per frame.
 */
#include "tindral/graphics/transitions/CrossfadeTransition.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "runtime/Number.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

CrossfadeTransition::CrossfadeTransition(std::shared_ptr<platform::Sprite> oldImg, rt::Float duration)
    : Transition(duration), oldImg(std::move(oldImg)) {}

void CrossfadeTransition::start() {
    active = true;
    const rt::Float w = screenW(), h = screenH();
    // Starts opaque white, so where oldImg draws nothing, or when it is null, the fade runs from
    // white.
    bitmap = std::make_shared<platform::BitmapData>(rt::toInt(w), rt::toInt(h), true, 0xFFFFFFFF);
    if (oldImg) bitmap->draw(*oldImg);
    rect = std::make_shared<platform::Shape>();
    auto& g = *rect->graphics();
    g.beginBitmapFill(bitmap);
    g.drawRect(0, 0, w, h);
    g.endFill();
    // Added after the picture is taken, so the overlay can't appear in its own snapshot.
    addToLayer(rect);
    rectAlpha = tweenFloat(1, 0);
}

void CrossfadeTransition::cleanup() {
    // Drops this transition's hold on the source and the full-screen bitmap.
    oldImg = nullptr;
    bitmap = nullptr;
    takeOff(rect);
}

void CrossfadeTransition::update(rt::Float) {
    if (rect && rectAlpha) rect->setAlpha(rectAlpha->value);
}

}  // namespace tindral::graphics::transitions
