/*
 * One cubic serves both halves, because an odd power keeps the sign of w.
 */
#include "tindral/utils/motion/CubicOutIn.h"

namespace tindral::utils::motion {

rt::Float CubicOutIn::apply(rt::Float t) const {
    const rt::Float w = 2 * t - 1;
    return 0.5 * (w * w * w + 1);
}

}  // namespace tindral::utils::motion
