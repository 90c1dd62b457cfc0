#include "tindral/utils/motion/QuintOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuintOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return v * v * v * v * v + 1;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuintOut, "com.tindral.utils.motion.QuintOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
