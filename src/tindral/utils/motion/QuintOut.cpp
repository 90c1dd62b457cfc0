/*
 * Rises fast and flattens at 1: 0.5 gives 0.96875.
 */
#include "tindral/utils/motion/QuintOut.h"

namespace tindral::utils::motion {

rt::Float QuintOut::apply(rt::Float t) const {
    const rt::Float v = t - 1;
    return v * v * v * v * v + 1;
}

}  // namespace tindral::utils::motion
