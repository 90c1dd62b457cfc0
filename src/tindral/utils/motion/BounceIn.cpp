#include "tindral/utils/motion/BounceIn.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BounceIn::apply(rt::Float t) const {
    using namespace easing;
    return 1 - bounce(1 - t);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::BounceIn, "com.tindral.utils.motion.BounceIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
