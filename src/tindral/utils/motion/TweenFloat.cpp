/*
 * Starts a tween of one number and, on each update, blends its two ends by the current fraction.
 */
#include "tindral/utils/motion/TweenFloat.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

std::shared_ptr<TweenFloat> TweenFloat::tween(rt::Float start, rt::Float end, std::shared_ptr<EasingFunction> e,
                                              rt::Int d) {
    startValue = value = start;
    endValue = end;
    // The ends are stored first, so an update made during this call would already use them.
    _tween(std::move(e), d);
    return std::static_pointer_cast<TweenFloat>(shared_from_this());
}

void TweenFloat::updateValue() {
    rt::Float k = fraction();
    // A k above 1 carries value past endValue: from 10 to 20, k = 1.1 gives 21.
    value = (1 - k) * startValue + k * endValue;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::TweenFloat)
    RT_PARENT(tindral::utils::motion::TweenObject);
    RT_FIELD(startValue);
    RT_FIELD(endValue);
    RT_FIELD(value);
    RT_METHOD(tween);
RT_CLASS_END()
