#include "tindral/utils/motion/ElasticIn.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ElasticIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float v = t - 1;
    return -(std::sin(elasticPhase(v)) * std::exp(LN_2_10 * v));
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::ElasticIn, "com.tindral.utils.motion.ElasticIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
