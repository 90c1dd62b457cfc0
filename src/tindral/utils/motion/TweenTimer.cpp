/*
 * Starts a tween on the linear easing that only counts time, and returns the timer itself so that
 * callbacks can be chained onto the call.
 */
#include "tindral/utils/motion/TweenTimer.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/Easing.h"

namespace tindral::utils::motion {

std::shared_ptr<TweenTimer> TweenTimer::tween(rt::Int duration) {
    _tween(Easing::linear, duration);
    return std::static_pointer_cast<TweenTimer>(shared_from_this());
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::TweenTimer)
    RT_PARENT(tindral::utils::motion::TweenObject);
    RT_METHOD(tween);
RT_CLASS_END()
