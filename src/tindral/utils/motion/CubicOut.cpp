#include "tindral/utils/motion/CubicOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float CubicOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return v * v * v + 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::CubicOut, "com.tindral.utils.motion.CubicOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
