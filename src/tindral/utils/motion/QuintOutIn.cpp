#include "tindral/utils/motion/QuintOutIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuintOutIn::apply(rt::Float t) const {
    const rt::Float w = 2 * t - 1;
    return 0.5 * (w * w * w * w * w + 1);
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuintOutIn, "com.tindral.utils.motion.QuintOutIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
