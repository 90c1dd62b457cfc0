/*
 * Holds one set of tweens for an actor and stops or freezes them together; the objects are made in
 * the constructor and reused, so the other methods use them without null checks.
 */
#include "tindral/models/actor/ActorTweenProperties.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::models::actor {

ActorTweenProperties::ActorTweenProperties()
    : xy(std::make_shared<utils::motion::TweenFloat2>()),
      angle(std::make_shared<utils::motion::TweenFloat>()),
      alpha(std::make_shared<utils::motion::TweenFloat>()),
      realScaleXY(std::make_shared<utils::motion::TweenFloat2>()) {}

void ActorTweenProperties::cancel() {
    // The tweens have two different types, so each is cast to their common base to share one loop.
    for (const std::shared_ptr<utils::motion::TweenObject>& t :
         {std::static_pointer_cast<utils::motion::TweenObject>(xy), std::static_pointer_cast<utils::motion::TweenObject>(angle),
          std::static_pointer_cast<utils::motion::TweenObject>(alpha),
          std::static_pointer_cast<utils::motion::TweenObject>(realScaleXY)}) {
        // Idle tweens are passed over; only active ones go to the manager.
        if (t->active) utils::motion::TweenManager::cancel(t);
    }
}

void ActorTweenProperties::pause() {
    // Sets the flag on all four, running or not, and leaves active alone, so cancel still finds a
    // paused tween.
    xy->paused = angle->paused = alpha->paused = realScaleXY->paused = true;
}

void ActorTweenProperties::unpause() {
    xy->paused = angle->paused = alpha->paused = realScaleXY->paused = false;
}

}  // namespace tindral::models::actor

RT_CLASS_BEGIN(tindral::models::actor::ActorTweenProperties)
    RT_FIELD(xy);
    RT_FIELD(angle);
    RT_FIELD(alpha);
    RT_FIELD(realScaleXY);
    RT_METHOD(cancel);
    RT_METHOD(pause);
    RT_METHOD(unpause);
RT_CLASS_END()
