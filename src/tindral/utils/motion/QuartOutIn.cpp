/*
 * Levels off at 0.5; the even power loses the sign of w, so t picks the side.
 */
#include "tindral/utils/motion/QuartOutIn.h"

namespace tindral::utils::motion {

rt::Float QuartOutIn::apply(rt::Float t) const {
    const rt::Float w = 2 * t - 1;
    const rt::Float q = 0.5 * w * w * w * w;
    return t < 0.5 ? 0.5 - q : 0.5 + q;
}

}  // namespace tindral::utils::motion
