#include "tindral/utils/motion/BackInOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float BackInOut::apply(rt::Float t) const {
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float u = 2 * t;
    if (u < 1) return 0.5 * u * u * (3.5949095 * u - 2.5949095);
    const rt::Float v = u - 2;
    return 0.5 * (v * v * (3.5949095 * v + 2.5949095) + 2);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::BackInOut, "com.tindral.utils.motion.BackInOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
