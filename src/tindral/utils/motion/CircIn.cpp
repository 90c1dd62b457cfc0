/*
 * Follows a quarter circle, flat at the start and steep at the end.
 */
#include "tindral/utils/motion/CircIn.h"

#include <cmath>

namespace tindral::utils::motion {

rt::Float CircIn::apply(rt::Float t) const {
    // Outside this range the root's argument is negative.
    if (t < -1 || t > 1) return 0;
    return 1 - std::sqrt(1 - t * t);
}

}  // namespace tindral::utils::motion
