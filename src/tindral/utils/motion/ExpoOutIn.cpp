/*
 * Closes in on 0.5 exponentially, then leaves it slowly and speeds up towards 1.
 */
#include "tindral/utils/motion/ExpoOutIn.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ExpoOutIn::apply(rt::Float t) const {
    using namespace easing;
    if (t < 0.5) return 0.5 * (1 - std::exp(-2 * LN_2_10 * t));
    // The formula below would give about 0.5005 here.
    if (t == 0.5) return 0.5;
    return 0.5 * (std::exp(2 * LN_2_10 * (t - 1)) + 1);
}

}  // namespace tindral::utils::motion
