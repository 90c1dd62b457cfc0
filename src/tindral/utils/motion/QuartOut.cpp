#include "tindral/utils/motion/QuartOut.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuartOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return 1 - v * v * v * v;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuartOut, "com.tindral.utils.motion.QuartOut")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
