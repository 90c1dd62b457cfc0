#include "tindral/utils/motion/WarpOutIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float WarpOutIn::apply(rt::Float t) const {
    if (t <= 0) return 0;
    if (t < 1) return 0.5;
    return 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::WarpOutIn, "com.tindral.utils.motion.WarpOutIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
