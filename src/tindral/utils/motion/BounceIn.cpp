/*
 * Turns the bounce kernel around in both time and height, so the smallest bounces come first.
 */
#include "tindral/utils/motion/BounceIn.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BounceIn::apply(rt::Float t) const {
    using namespace easing;
    return 1 - bounce(1 - t);
}

}  // namespace tindral::utils::motion
