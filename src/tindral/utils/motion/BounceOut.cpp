/*
 * Returns the bounce kernel unchanged; it first touches 1 at t = 4/11.
 */
#include "tindral/utils/motion/BounceOut.h"

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float BounceOut::apply(rt::Float t) const {
    using namespace easing;
    return bounce(t);
}

}  // namespace tindral::utils::motion
