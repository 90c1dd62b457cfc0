/*
 * Shows the scene through one round opening in a full-screen colour. The constructor chooses the
 * radii, start creates the shape, the picture and the tween, and draw repaints colour and opening
 * from the tween's value. Both directions share the same drawing code and differ only in which
 * radius is 0.
 */
#include "tindral/graphics/transitions/CircleTransition.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

namespace {
rt::Float centreX() {
    return Engine::screenWidthHalf * Engine::SCALE;
}
rt::Float centreY() {
    return Engine::screenHeightHalf * Engine::SCALE;
}
}  // namespace

CircleTransition::CircleTransition(const std::string& direction, rt::Float duration, rt::Int color)
    : ColoredTransition(direction, duration, color) {
    // Half sizes of 320 and 240 give exactly 400, enough for the circle to reach the corners. The
    // radius is fixed here, while draw reads the centre afresh. Any other direction leaves both
    // radii at 0, so the circle never opens.
    const rt::Int r = rt::toInt(std::ceil(std::hypot(centreX(), centreY())));
    if (direction == IN) {
        endRadius = r;
    } else if (direction == OUT) {
        beginRadius = r;
    }
}

void CircleTransition::start() {
    active = true;
    s = std::make_shared<platform::Shape>();
    circleImg = std::make_shared<platform::BitmapData>(rt::toInt(screenW()), rt::toInt(screenH()));
    if (direction == IN) fillScreen(*s->graphics(), color, screenW(), screenH());
    addToLayer(s);
    radius = tweenFloat(beginRadius, endRadius);
}

void CircleTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!s || !radius) return;
    auto& g = *s->graphics();
    g.clear();
    // The colour goes down first, because the circle with the scene's picture has to lie on top of
    // it.
    fillScreen(g, color, screenW(), screenH());
    pictureScene(*circleImg);
    g.beginBitmapFill(circleImg);
    g.drawCircle(centreX(), centreY(), radius->value);
    g.endFill();
}

void CircleTransition::cleanup() {
    takeOff(s);
}

}  // namespace tindral::graphics::transitions
