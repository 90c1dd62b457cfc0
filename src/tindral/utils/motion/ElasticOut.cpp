/*
 * Shoots past 1 and settles on it through shrinking swings.
 */
#include "tindral/utils/motion/ElasticOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ElasticOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    // The last swing is still about 0.0005 high here, so the end is set exactly.
    if (t == 1) return 1;
    return std::sin(elasticPhase(t)) * std::exp(-LN_2_10 * t) + 1;
}

}  // namespace tindral::utils::motion
