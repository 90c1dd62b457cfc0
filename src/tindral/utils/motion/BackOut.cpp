/*
 * Runs past 1 before settling on it: t = 0.5 gives v = -0.5 and 0.25 * 0.35079 + 1, about 1.088.
 */
#include "tindral/utils/motion/BackOut.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float v = t - 1;
    return v * v * (OVERSHOOT_PLUS_1 * v + OVERSHOOT) + 1;
}

}  // namespace tindral::utils::motion
