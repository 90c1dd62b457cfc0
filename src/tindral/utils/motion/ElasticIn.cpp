/*
 * Swings ever wider around 0 before landing on 1.
 */
#include "tindral/utils/motion/ElasticIn.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ElasticIn::apply(rt::Float t) const {
    using namespace easing;
    // The formula would give about -0.0005 here.
    if (t == 0) return 0;
    if (t == 1) return 1;
    // v runs from -1 to 0, so the exponential grows from 2^-10 to 1.
    const rt::Float v = t - 1;
    return -(std::sin(elasticPhase(v)) * std::exp(LN_2_10 * v));
}

}  // namespace tindral::utils::motion
