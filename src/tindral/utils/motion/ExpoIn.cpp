#include "tindral/utils/motion/ExpoIn.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float ExpoIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    return std::exp(LN_2_10 * (t - 1));
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::ExpoIn, "com.tindral.utils.motion.ExpoIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
