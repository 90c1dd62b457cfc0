/*
 * Takes a fourth power away from 1: 0.5 gives 0.9375.
 */
#include "tindral/utils/motion/QuartOut.h"

namespace tindral::utils::motion {

rt::Float QuartOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return 1 - v * v * v * v;
}

}  // namespace tindral::utils::motion
