#include "tindral/utils/motion/QuadIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuadIn::apply(rt::Float t) const {
    return t * t;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuadIn, "com.tindral.utils.motion.QuadIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
