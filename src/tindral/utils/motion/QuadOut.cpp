/*
 * An inverted parabola that flattens at 1: 0.5 gives 0.75.
 */
#include "tindral/utils/motion/QuadOut.h"

namespace tindral::utils::motion {

rt::Float QuadOut::apply(rt::Float t) const {
    return -(t - 2) * t;
}

}  // namespace tindral::utils::motion
