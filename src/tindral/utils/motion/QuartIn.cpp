#include "tindral/utils/motion/QuartIn.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

rt::Float QuartIn::apply(rt::Float t) const {
    return t * t * t * t;
}

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::QuartIn, "com.tindral.utils.motion.QuartIn")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
