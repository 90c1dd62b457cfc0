#include "tindral/utils/motion/BackIn.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackIn::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    return t * t * (2.70158 * t - overshoot);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::BackIn, "com.tindral.utils.motion.BackIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
