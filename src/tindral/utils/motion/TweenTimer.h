#pragma once

#include <memory>

#include "tindral/utils/motion/TweenObject.h"

namespace tindral::utils::motion {

// A tween of no value: it measures time, for its completion callback.
class TweenTimer : public TweenObject {
public:
    RT_CLASS()

    std::shared_ptr<TweenTimer> tween(rt::Int duration);
};

}  // namespace tindral::utils::motion
