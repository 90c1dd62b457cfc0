/*
 * Doubles with each tenth of t until it reaches 1.
 */
#include "tindral/utils/motion/ExpoIn.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ExpoIn::apply(rt::Float t) const {
    using namespace easing;
    // The exponential alone would start at 2^-10, not 0.
    if (t == 0) return 0;
    return std::exp(LN_2_10 * (t - 1));
}

}  // namespace tindral::utils::motion
