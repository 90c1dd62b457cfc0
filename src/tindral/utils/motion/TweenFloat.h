#pragma once

#include <memory>

#include "tindral/utils/motion/TweenObject.h"

namespace tindral::utils::motion {

// A tween of one Float from startValue to endValue.
class TweenFloat : public TweenObject {
public:
    RT_CLASS()

    std::shared_ptr<TweenFloat> tween(rt::Float start, rt::Float end, std::shared_ptr<EasingFunction> easing,
                                      rt::Int duration);

    rt::Float startValue = 0;
    rt::Float endValue = 0;
    rt::Float value = 0;

protected:
    void updateValue() override;
};

}  // namespace tindral::utils::motion
