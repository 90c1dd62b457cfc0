/*
 * Joins a back ease-in to its mirrored ease-out, dipping below 0 early and passing 1 late.
 */
#include "tindral/utils/motion/BackInOut.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackInOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float u = 2 * t;
    if (u < 1) return 0.5 * u * u * (OVERSHOOT_IN_OUT_PLUS_1 * u - OVERSHOOT_IN_OUT);
    // v starts at -1, where the result is 0.5 * (-1 + 2), so the halves meet at 0.5.
    const rt::Float v = u - 2;
    return 0.5 * (v * v * (OVERSHOOT_IN_OUT_PLUS_1 * v + OVERSHOOT_IN_OUT) + 2);
}

}  // namespace tindral::utils::motion
