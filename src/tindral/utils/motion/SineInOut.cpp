/*
 * Scales half a cosine wave to run from 0 to 1, slow at both ends.
 */
#include "tindral/utils/motion/SineInOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float SineInOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    // Keeps rounding in PI and cos out of the end value.
    if (t == 1) return 1;
    return -0.5 * (std::cos(PI * t) - 1);
}

}  // namespace tindral::utils::motion
