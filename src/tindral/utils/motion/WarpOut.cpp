#include "tindral/utils/motion/WarpOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float WarpOut::apply(rt::Float t) const {
    return t > 0 ? 1 : 0;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::WarpOut, "com.tindral.utils.motion.WarpOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
