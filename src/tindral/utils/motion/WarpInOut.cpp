#include "tindral/utils/motion/WarpInOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float WarpInOut::apply(rt::Float t) const {
    return t < 0.5 ? 0 : 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::WarpInOut, "com.tindral.utils.motion.WarpInOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
