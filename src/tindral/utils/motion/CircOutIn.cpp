#include "tindral/utils/motion/CircOutIn.h"

#include <cmath>

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float CircOutIn::apply(rt::Float t) const {
    if (t < 0) return 0;
    if (t > 1) return 1;
    const rt::Float w = 2 * t - 1;
    const rt::Float r = std::sqrt(1 - w * w);
    if (t < 0.5) return 0.5 * r;
    return -0.5 * ((r - 1) - 1);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::CircOutIn, "com.tindral.utils.motion.CircOutIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
