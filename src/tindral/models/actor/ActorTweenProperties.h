#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::models::actor {

// An actor's four restartable tweens: its move, turn, fade and scale. Each is made once and restarted for every
// new animation of its property, so at most one of each runs at a time.
class ActorTweenProperties : public rt::Object {
public:
    RT_CLASS()

    ActorTweenProperties();

    std::shared_ptr<utils::motion::TweenFloat2> xy;
    std::shared_ptr<utils::motion::TweenFloat> angle;
    std::shared_ptr<utils::motion::TweenFloat> alpha;
    std::shared_ptr<utils::motion::TweenFloat2> realScaleXY;

    // Stops the running ones without their completion callbacks.
    void cancel();
    void pause();
    void unpause();
};

}  // namespace tindral::models::actor
