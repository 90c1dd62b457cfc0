/*
 * Two parabolas meet at 0.5, both with a slope of 2 there.
 */
#include "tindral/utils/motion/QuadInOut.h"

namespace tindral::utils::motion {

rt::Float QuadInOut::apply(rt::Float t) const {
    if (t < 0.5) return 2 * t * t;
    return 1 - 2 * (t - 1) * (t - 1);
}

}  // namespace tindral::utils::motion
