/*
 * Joins an exponential rise to its mirror image at t = 0.5, where both halves give 0.5.
 */
#include "tindral/utils/motion/ExpoInOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ExpoInOut::apply(rt::Float t) const {
    using namespace easing;
    // The formulas stop about 0.0005 short of both ends, so those are set exactly.
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float u = 2 * t;
    if (u < 1) return 0.5 * std::exp(LN_2_10 * (u - 1));
    return 0.5 * (2 - std::exp(-LN_2_10 * (u - 1)));
}

}  // namespace tindral::utils::motion
