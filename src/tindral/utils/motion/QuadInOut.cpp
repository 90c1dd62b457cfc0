#include "tindral/utils/motion/QuadInOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuadInOut::apply(rt::Float t) const {
    if (t < 0.5) return 2 * t * t;
    return 1 - 2 * (t - 1) * (t - 1);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuadInOut, "com.tindral.utils.motion.QuadInOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
