/*
 * Joins a cubic ease-in to its mirror image: t = 0.75 gives v = -0.5 and 0.9375.
 */
#include "tindral/utils/motion/CubicInOut.h"

namespace tindral::utils::motion {

rt::Float CubicInOut::apply(rt::Float t) const {
    const rt::Float u = 2 * t;
    if (u < 1) return 0.5 * u * u * u;
    const rt::Float v = u - 2;
    return 0.5 * (v * v * v + 2);
}

}  // namespace tindral::utils::motion
