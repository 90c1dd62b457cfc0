#pragma once

#include "runtime/Object.h"

namespace tindral::models::actor {

// The actor's four tweens (xy, angle, alpha, realScaleXY); they join this class with the tween engine.
class ActorTweenProperties : public rt::Object {};

}  // namespace tindral::models::actor
