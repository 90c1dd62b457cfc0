/*
 * Rises along an arc that levels off at 0.5, then climbs along a second one to 1.
 */
#include "tindral/utils/motion/CircOutIn.h"

#include <cmath>

namespace tindral::utils::motion {

rt::Float CircOutIn::apply(rt::Float t) const {
    if (t < 0) return 0;
    if (t > 1) return 1;
    const rt::Float w = 2 * t - 1;
    // The guards keep w within -1 to 1, so the root is real.
    const rt::Float r = std::sqrt(1 - w * w);
    if (t < 0.5) return 0.5 * r;
    return -0.5 * ((r - 1) - 1);
}

}  // namespace tindral::utils::motion
