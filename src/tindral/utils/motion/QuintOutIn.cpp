/*
 * One fifth power serves both halves, since it keeps the sign of w.
 */
#include "tindral/utils/motion/QuintOutIn.h"

namespace tindral::utils::motion {

rt::Float QuintOutIn::apply(rt::Float t) const {
    const rt::Float w = 2 * t - 1;
    return 0.5 * (w * w * w * w * w + 1);
}

}  // namespace tindral::utils::motion
