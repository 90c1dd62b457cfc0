/*
 * Settles on 0.5 in the first half, then swings away from it with growing height to reach 1.
 */
#include "tindral/utils/motion/ElasticOutIn.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ElasticOutIn::apply(rt::Float t) const {
    using namespace easing;
    const rt::Float u = 2 * t;
    if (t < 0.5) {
        if (u == 0) return 0;
        return std::sin(elasticPhase(u)) * (0.5 * std::exp(-LN_2_10 * u)) + 0.5;
    }
    // Here v would be -1, and the formula below would miss 0.5 by about 0.00024.
    if (t == 0.5) return 0.5;
    if (t == 1) return 1;
    const rt::Float v = u - 2;
    return 0.5 - std::sin(elasticPhase(v)) * (0.5 * std::exp(LN_2_10 * v));
}

}  // namespace tindral::utils::motion
