/*
 * Swings grow around 0 until the midpoint, then die away around 1.
 */
#include "tindral/utils/motion/ElasticInOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ElasticInOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float u = 2 * t;
    // v is 0 at the midpoint, where the sine is -1 and the second branch gives 0.5.
    const rt::Float v = u - 1;
    if (u < 1) return -0.5 * std::sin(elasticPhase(v)) * std::exp(LN_2_10 * v);
    return 0.5 * std::sin(elasticPhase(v)) * std::exp(-LN_2_10 * v) + 1;
}

}  // namespace tindral::utils::motion
