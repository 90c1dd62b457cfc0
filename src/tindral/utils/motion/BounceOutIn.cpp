/*
 * Plays the bounce kernel at half height up to 0.5, then its reversal from 0.5 to 1.
 */
#include "tindral/utils/motion/BounceOutIn.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BounceOutIn::apply(rt::Float t) const {
    using namespace easing;
    if (t < 0.5) return 0.5 * bounce(2 * t);
    return (0.5 - 0.5 * bounce(1 - (2 * t - 1))) + 0.5;
}

}  // namespace tindral::utils::motion
