/*
 * Halves the remaining distance to 1 with each tenth of t.
 */
#include "tindral/utils/motion/ExpoOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ExpoOut::apply(rt::Float t) const {
    using namespace easing;
    // Halving still leaves 2^-10 here.
    if (t == 1) return 1;
    return 1 - std::exp(-LN_2_10 * t);
}

}  // namespace tindral::utils::motion
