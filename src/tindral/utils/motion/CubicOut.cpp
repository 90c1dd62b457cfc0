/*
 * Cubes the distance from the end for a slow finish: 0.5 gives 0.875.
 */
#include "tindral/utils/motion/CubicOut.h"

namespace tindral::utils::motion {

rt::Float CubicOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return v * v * v + 1;
}

}  // namespace tindral::utils::motion
