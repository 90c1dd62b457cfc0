/*
 * Animates an attached image by copying the values of four tweens onto its wrapper. create makes
 * the holder and hangs one step callback on each tween; at a step the callback finds the holder,
 * and the holder the wrapper, through weak pointers. If either is gone, the step does nothing. A
 * holder made by the constructor alone has no image and no callbacks, so create is the way to a
 * working one.
 */
#include "tindral/graphics/BitmapTweenProperties.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Function.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::graphics {

BitmapTweenProperties::BitmapTweenProperties()
    : xy(std::make_shared<utils::motion::TweenFloat2>()),
      angle(std::make_shared<utils::motion::TweenFloat>()),
      alpha(std::make_shared<utils::motion::TweenFloat>()),
      scaleXY(std::make_shared<utils::motion::TweenFloat2>()) {}

std::shared_ptr<BitmapTweenProperties> BitmapTweenProperties::create(const std::shared_ptr<BitmapWrapper>& bmp) {
    auto holder = std::make_shared<BitmapTweenProperties>();
    holder->bmp = bmp;
    // A running tween may outlive its holder (the manager keeps it until its step): the callbacks hold the holder
    // weakly.
    const std::weak_ptr<BitmapTweenProperties> weak = holder;
    // Builds a callback from a member-function pointer, so the weak capture is written just once.
    // The locked pointer keeps the holder alive for the length of the step.
    const auto call = [weak](void (BitmapTweenProperties::*step)()) {
        return rt::Function::fromLambda([weak, step] {
            if (auto self = weak.lock()) ((*self).*step)();
        });
    };
    holder->xy->doOnUpdate(call(&BitmapTweenProperties::onUpdateXY));
    holder->angle->doOnUpdate(call(&BitmapTweenProperties::onUpdateAngle));
    holder->alpha->doOnUpdate(call(&BitmapTweenProperties::onUpdateAlpha));
    holder->scaleXY->doOnUpdate(call(&BitmapTweenProperties::onUpdateScaleXY));
    return holder;
}

void BitmapTweenProperties::pause() {
    xy->paused = angle->paused = alpha->paused = scaleXY->paused = true;
}

void BitmapTweenProperties::unpause() {
    xy->paused = angle->paused = alpha->paused = scaleXY->paused = false;
}

void BitmapTweenProperties::cancel() {
    // The casts bring the two tween classes to their common base, so that one loop can handle all
    // four.
    for (const std::shared_ptr<utils::motion::TweenObject>& t :
         {std::static_pointer_cast<utils::motion::TweenObject>(xy),
          std::static_pointer_cast<utils::motion::TweenObject>(angle),
          std::static_pointer_cast<utils::motion::TweenObject>(alpha),
          std::static_pointer_cast<utils::motion::TweenObject>(scaleXY)}) {
        if (t->active) utils::motion::TweenManager::cancel(t);
    }
}

void BitmapTweenProperties::onUpdateXY() {
    auto image = bmp.lock();
    if (!image) return;
    // The setters take scene units and apply origin, scale and anchor themselves, so the tweened
    // values do not depend on the engine scale.
    image->set_imgX(xy->value1);
    image->set_imgY(xy->value2);
}

void BitmapTweenProperties::onUpdateAngle() {
    if (auto image = bmp.lock()) image->setRotation(angle->value);
}

void BitmapTweenProperties::onUpdateAlpha() {
    if (auto image = bmp.lock()) image->setAlpha(alpha->value);
}

void BitmapTweenProperties::onUpdateScaleXY() {
    auto image = bmp.lock();
    if (!image) return;
    image->setScaleX(scaleXY->value1);
    image->setScaleY(scaleXY->value2);
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::BitmapTweenProperties)
    RT_FIELD(xy);
    RT_FIELD(angle);
    RT_FIELD(alpha);
    RT_FIELD(scaleXY);
    RT_METHOD(pause);
    RT_METHOD(unpause);
    RT_METHOD(cancel);
RT_CLASS_END()
