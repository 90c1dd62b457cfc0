/*
 * Holds what the transition kinds share: the state flags, the screen size, the tween with its
 * completion callback, and helpers for the layer and for picturing the scene. The four virtual
 * steps are empty here, so a kind overrides just the ones it needs. The end of a tween reaches
 * stop, which only sets complete; clearing active and calling cleanup are separate steps for the
 * caller.
 */
#include "tindral/graphics/transitions/Transition.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "runtime/Function.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

Transition::Transition(rt::Float duration) : duration(duration), active(false), complete(false) {
    if (duration == 0) active = complete = true;
}

void Transition::start() {}
void Transition::cleanup() {}
void Transition::update(rt::Float) {}
void Transition::draw(const std::shared_ptr<platform::Graphics>&) {}

rt::Float Transition::screenW() {
    return Engine::screenWidth * Engine::SCALE;
}

rt::Float Transition::screenH() {
    return Engine::screenHeight * Engine::SCALE;
}

// Turns seconds into whole milliseconds: 1.5 gives 1500.
rt::Int Transition::tweenMs() const {
    return rt::toInt(duration * 1000);
}

rt::Function Transition::stopper() {
    // A transition that holds its tween, which holds this callback, would form a cycle with a
    // strong pointer. shared_from_this also needs the object to be owned by a shared_ptr already,
    // so this cannot be called from a constructor.
    std::weak_ptr<Transition> weak = std::static_pointer_cast<Transition>(shared_from_this());
    return rt::Function::fromLambda([weak] {
        if (auto self = weak.lock()) self->stop();
    });
}

std::shared_ptr<utils::motion::TweenFloat> Transition::tweenFloat(rt::Float from, rt::Float to) {
    auto tween = std::make_shared<utils::motion::TweenFloat>();
    // Registered first, so that a tween that ends inside tween() still completes the transition.
    tween->doOnComplete(stopper());
    tween->tween(from, to, utils::motion::Easing::linear, tweenMs());
    return tween;
}

void Transition::addToLayer(const std::shared_ptr<platform::DisplayObject>& object) {
    if (Engine::engine && Engine::engine->transitionLayer && object) Engine::engine->transitionLayer->addChild(object);
}

void Transition::removeFromLayer(const std::shared_ptr<platform::DisplayObject>& object) {
    if (Engine::engine && Engine::engine->transitionLayer && object) Engine::engine->transitionLayer->removeChild(object);
}

void Transition::takeOff(std::shared_ptr<platform::Shape>& shape) {
    if (!shape) return;
    removeFromLayer(shape);
    // The parameter is a reference, so this clears the caller's own field, and a second call stops
    // at the null test.
    shape = nullptr;
}

void Transition::pictureScene(platform::BitmapData& into, const std::shared_ptr<platform::DisplayObject>& colour,
                              const std::shared_ptr<platform::DisplayObject>& scene) {
    // The colour goes in first so that the scene lies on top of it; either one may be null and is
    // then skipped.
    if (colour) into.draw(*colour);
    if (scene) into.draw(*scene);
}

void Transition::pictureScene(platform::BitmapData& into) {
    if (!Engine::engine) return;
    pictureScene(into, Engine::engine->colorLayer, Engine::engine->master);
}

void Transition::fillScreen(platform::Graphics& g, rt::Int color, rt::Float w, rt::Float h) {
    // The mask drops the top byte, so a colour of -1 fills with 0xFFFFFF; alpha comes from the
    // separate argument.
    g.beginFill(static_cast<uint32_t>(color) & 0xFFFFFF, 1);
    g.drawRect(0, 0, w, h);
    g.endFill();
}

}  // namespace tindral::graphics::transitions
