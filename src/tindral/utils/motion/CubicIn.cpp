#include "tindral/utils/motion/CubicIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float CubicIn::apply(rt::Float t) const {
    return t * t * t;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::CubicIn, "com.tindral.utils.motion.CubicIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
