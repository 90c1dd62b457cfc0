#include "tindral/utils/motion/QuadOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuadOut::apply(rt::Float t) const {
    return -(t - 2) * t;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuadOut, "com.tindral.utils.motion.QuadOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
