/*
 * Tweens two independent numbers under one duration and one easing, so that they start and advance
 * together.
 */
#include "tindral/utils/motion/TweenFloat2.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

std::shared_ptr<TweenFloat2> TweenFloat2::tween(rt::Float start1, rt::Float end1, rt::Float start2, rt::Float end2,
                                                std::shared_ptr<EasingFunction> e, rt::Int d) {
    startValue1 = value1 = start1;
    endValue1 = end1;
    startValue2 = value2 = start2;
    endValue2 = end2;
    // Both pairs are stored before this call, so an update made during it would not mix old and
    // new ends.
    _tween(std::move(e), d);
    // A shared_ptr must already own the tween for shared_from_this to work.
    return std::static_pointer_cast<TweenFloat2>(shared_from_this());
}

void TweenFloat2::updateValue() {
    // Read once, so both values get the same weight: k = 0.25 moves each a quarter of its own way.
    const rt::Float k = fraction();
    value1 = (1 - k) * startValue1 + k * endValue1;
    value2 = (1 - k) * startValue2 + k * endValue2;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::TweenFloat2)
    RT_PARENT(tindral::utils::motion::TweenObject);
    RT_FIELD(startValue1);
    RT_FIELD(endValue1);
    RT_FIELD(value1);
    RT_FIELD(startValue2);
    RT_FIELD(endValue2);
    RT_FIELD(value2);
    RT_METHOD(tween);
RT_CLASS_END()
