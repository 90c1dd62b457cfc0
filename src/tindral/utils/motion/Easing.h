#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/utils/motion/Easing.def"
#include "tindral/utils/motion/EasingFunction.h"

namespace tindral::utils::motion {

// The classes are complete in Easing.cpp; a caller that applies one directly includes its header.
#define TINDRAL_EASING_FORWARD(Cls, name) class Cls;
TINDRAL_EASING_TABLE(TINDRAL_EASING_FORWARD)
#undef TINDRAL_EASING_FORWARD

// The shared instances of the 45 easing functions. Each entry is typed by its own class, so that writing another
// kind of value into it by name stores null.
class Easing : public rt::Object {
public:
    RT_CLASS()

#define TINDRAL_EASING_DECLARE(Cls, name) static std::shared_ptr<Cls> name;
    TINDRAL_EASING_TABLE(TINDRAL_EASING_DECLARE)
#undef TINDRAL_EASING_DECLARE
};

}  // namespace tindral::utils::motion
