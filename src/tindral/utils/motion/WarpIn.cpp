#include "tindral/utils/motion/WarpIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float WarpIn::apply(rt::Float t) const {
    return t < 1 ? 0 : 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::WarpIn, "com.tindral.utils.motion.WarpIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
