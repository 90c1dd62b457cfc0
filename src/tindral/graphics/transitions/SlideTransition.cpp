/*
 * Composes two pictures into one bitmap: a still of the old scene moving off and the current scene
 * moving in behind it. start takes the still and launches a tween for each picture, update copies
 * the tween values into the matrices, and draw applies those matrices, so without update the
 * picture does not move. start has to run while the old scene is still in place, since the still
 * is never taken again.
 */
#include "tindral/graphics/transitions/SlideTransition.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::graphics::transitions {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/graphics/transitions/SlideTransition",
                              "com.tindral.graphics.transitions.SlideTransition"};
}

SlideTransition::SlideTransition(std::shared_ptr<platform::Sprite> sceneSpr, std::shared_ptr<platform::Shape> sceneCol,
                                 rt::Float duration, const std::string& direction)
    : Transition(duration), sceneSpr(std::move(sceneSpr)), sceneCol(std::move(sceneCol)) {
    const rt::Float w = screenW(), h = screenH();
    // The incoming picture starts a full screen away and the outgoing one ends a full screen away
    // on the other side. For "up" on a screen 600 high, the new scene's ty goes from -600 to 0
    // while the old one's target is 600; halfway they stand at -300 and 300, still touching.
    if (direction == SLIDE_UP) {
        newSceneMatrix.ty = -h;
        ty = h;
    } else if (direction == SLIDE_DOWN) {
        newSceneMatrix.ty = h;
        ty = -h;
    } else if (direction == SLIDE_LEFT) {
        newSceneMatrix.tx = -w;
        tx = w;
    } else if (direction == SLIDE_RIGHT) {
        newSceneMatrix.tx = w;
        tx = -w;
    } else {
        rt::trace(HERE.at(0, "new"), "Invalid slide direction: " + direction);
        complete = true;
    }
}

void SlideTransition::start() {
    active = true;
    const rt::Float w = screenW(), h = screenH();
    const rt::Int iw = rt::toInt(w), ih = rt::toInt(h);
    oldBitmap = std::make_shared<platform::BitmapData>(iw, ih);
    pictureScene(*oldBitmap, sceneCol, sceneSpr);
    newBitmap = std::make_shared<platform::BitmapData>(iw, ih);
    drawBitmap = std::make_shared<platform::BitmapData>(iw, ih);
    rect = std::make_shared<platform::Shape>();
    graphics = rect->graphics();
    // Puts the still on the shape straight away, so the layer shows the old scene until the first
    // draw replaces it.
    graphics->beginBitmapFill(oldBitmap);
    graphics->drawRect(0, 0, w, h);
    graphics->endFill();
    addToLayer(rect);
    osm_xy = std::make_shared<utils::motion::TweenFloat2>();
    nsm_xy = std::make_shared<utils::motion::TweenFloat2>();
    osm_xy->tween(oldSceneMatrix.tx, tx, oldSceneMatrix.ty, ty, utils::motion::Easing::linear, tweenMs());
    // One completion callback is enough, because both tweens run for the same tweenMs; it is set
    // before the tween starts.
    nsm_xy->doOnComplete(stopper());
    nsm_xy->tween(newSceneMatrix.tx, 0, newSceneMatrix.ty, 0, utils::motion::Easing::linear, tweenMs());
}

void SlideTransition::update(rt::Float) {
    if (!osm_xy || !nsm_xy) return;
    oldSceneMatrix.tx = osm_xy->value1;
    oldSceneMatrix.ty = osm_xy->value2;
    newSceneMatrix.tx = nsm_xy->value1;
    newSceneMatrix.ty = nsm_xy->value2;
}

void SlideTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!graphics || !newBitmap) return;
    graphics->clear();
    // Taken afresh on each draw so the incoming scene stays live, while oldBitmap keeps what start
    // put into it.
    pictureScene(*newBitmap, sceneCol, sceneSpr);
    drawBitmap->draw(*newBitmap, &newSceneMatrix);
    drawBitmap->draw(*oldBitmap, &oldSceneMatrix);
    graphics->beginBitmapFill(drawBitmap);
    graphics->drawRect(0, 0, screenW(), screenH());
    graphics->endFill();
}

void SlideTransition::cleanup() {
    sceneSpr = nullptr;
    takeOff(rect);
    // draw tests this pointer, so a draw that comes after cleanup does nothing.
    graphics = nullptr;
}

}  // namespace tindral::graphics::transitions
