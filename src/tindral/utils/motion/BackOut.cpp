#include "tindral/utils/motion/BackOut.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BackOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    if (t == 1) return 1;
    const rt::Float v = t - 1;
    return v * v * (2.70158 * v + overshoot) + 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::BackOut, "com.tindral.utils.motion.BackOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
