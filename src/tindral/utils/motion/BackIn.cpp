/*
 * Cubic ease-in that first dips below 0: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
 */
#include "tindral/utils/motion/BackIn.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    return t * t * (OVERSHOOT_PLUS_1 * t - OVERSHOOT);
}

}  // namespace tindral::utils::motion
