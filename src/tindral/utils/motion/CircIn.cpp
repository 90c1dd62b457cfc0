#include "tindral/utils/motion/CircIn.h"

#include <cmath>

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float CircIn::apply(rt::Float t) const {
    if (t < -1 || t > 1) return 0;
    return 1 - std::sqrt(1 - t * t);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::CircIn, "com.tindral.utils.motion.CircIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
