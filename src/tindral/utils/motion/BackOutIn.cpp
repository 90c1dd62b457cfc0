/*
 * Plays a half-height back ease-out up to the midpoint, then a half-height back ease-in.
 */
#include "tindral/utils/motion/BackOutIn.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackOutIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    // w runs from -1 to 1 and is 0 at t = 0.5, which gives 0.5.
    const rt::Float w = 2 * t - 1;
    if (t < 0.5) return 0.5 * (w * w * (OVERSHOOT_PLUS_1 * w + OVERSHOOT) + 1);
    return 0.5 * w * w * (OVERSHOOT_PLUS_1 * w - OVERSHOOT) + 0.5;
}

}  // namespace tindral::utils::motion
