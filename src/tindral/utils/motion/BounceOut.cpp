#include "tindral/utils/motion/BounceOut.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BounceOut::apply(rt::Float t) const {
    using namespace easing;
    return bounce(t);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::BounceOut, "com.tindral.utils.motion.BounceOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
