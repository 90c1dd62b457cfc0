/*
 * Joins two half-size quarter circles at t = 0.5, where the curve is steepest.
 */
#include "tindral/utils/motion/CircInOut.h"

#include <cmath>

namespace tindral::utils::motion {

rt::Float CircInOut::apply(rt::Float t) const {
    // Past these limits 1 - u * u or 1 - v * v would be negative.
    if (t < -0.5 || t > 1.5) return 0.5;
    const rt::Float u = 2 * t;
    if (u < 1) return -0.5 * (std::sqrt(1 - u * u) - 1);
    const rt::Float v = u - 2;
    return 0.5 * (std::sqrt(1 - v * v) + 1);
}

}  // namespace tindral::utils::motion
