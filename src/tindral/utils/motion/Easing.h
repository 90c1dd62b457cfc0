#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/utils/motion/EasingFunction.h"

namespace tindral::utils::motion {

// The shared instances of the easing functions.
class Easing : public rt::Object {
public:
    RT_CLASS()

    static std::shared_ptr<EasingFunction> linear;
};

}  // namespace tindral::utils::motion
