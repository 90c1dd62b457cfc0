/*
 * Slows to a standstill at 0.5 by the midpoint, then speeds up again.
 */
#include "tindral/utils/motion/QuadOutIn.h"

namespace tindral::utils::motion {

rt::Float QuadOutIn::apply(rt::Float t) const {
    if (t < 0.5) return -t * (2 * t - 2);
    const rt::Float w = 2 * t - 1;
    return 0.5 * w * w + 0.5;
}

}  // namespace tindral::utils::motion
