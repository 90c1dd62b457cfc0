#pragma once

#include <memory>

#include "tindral/utils/motion/TweenObject.h"

namespace tindral::utils::motion {

// A tween of two Floats with one eased fraction for both.
class TweenFloat2 : public TweenObject {
public:
    RT_CLASS()

    std::shared_ptr<TweenFloat2> tween(rt::Float start1, rt::Float end1, rt::Float start2, rt::Float end2,
                                       std::shared_ptr<EasingFunction> easing, rt::Int duration);

    rt::Float startValue1 = 0;
    rt::Float endValue1 = 0;
    rt::Float value1 = 0;
    rt::Float startValue2 = 0;
    rt::Float endValue2 = 0;
    rt::Float value2 = 0;

protected:
    void updateValue() override;
};

}  // namespace tindral::utils::motion
