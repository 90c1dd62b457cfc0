/*
 * Follows a quarter circle that starts steep and flattens out at 1.
 */
#include "tindral/utils/motion/CircOut.h"

#include <cmath>

namespace tindral::utils::motion {

rt::Float CircOut::apply(rt::Float t) const {
    if (t < 0 || t > 2) return 0;
    return std::sqrt((2 - t) * t);
}

}  // namespace tindral::utils::motion
