#include "tindral/utils/motion/QuintIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuintIn::apply(rt::Float t) const {
    return t * t * t * t * t;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuintIn, "com.tindral.utils.motion.QuintIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
