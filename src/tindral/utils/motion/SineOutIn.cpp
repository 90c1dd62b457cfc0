/*
 * Climbs a quarter sine to 0.5, levels off there, then speeds up to 1.
 */
#include "tindral/utils/motion/SineOutIn.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float SineOutIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    if (t < 0.5) return 0.5 * std::sin(2 * t * PI_H);
    // The cosine falls from 1 to 0 here, taking the result from 0.5 to 1.
    return 1 - 0.5 * std::cos((2 * t - 1) * PI_H);
}

}  // namespace tindral::utils::motion
