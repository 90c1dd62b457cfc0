#include "tindral/utils/motion/CircOut.h"

#include <cmath>

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float CircOut::apply(rt::Float t) const {
    if (t < 0 || t > 2) return 0;
    return std::sqrt((2 - t) * t);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::CircOut, "com.tindral.utils.motion.CircOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
