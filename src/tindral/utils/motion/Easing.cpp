#include "tindral/utils/motion/Easing.h"

#include "runtime/ClassBuilder.h"

namespace tindral::utils::motion {

std::shared_ptr<EasingFunction> Easing::linear = std::make_shared<Linear>();

}  // namespace tindral::utils::motion

RT_CLASS_BEGIN(tindral::utils::motion::EasingFunction, "com.tindral.utils.motion.EasingFunction")
    RT_METHOD(apply);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::utils::motion::Linear, "com.tindral.utils.motion.Linear")
    RT_PARENT(tindral::utils::motion::EasingFunction);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::utils::motion::Easing, "com.tindral.utils.motion.Easing")
    RT_STATIC(linear);
RT_CLASS_END()
