/*
 * Cubes t for a slow start: 0.5 gives 0.125.
 */
#include "tindral/utils/motion/CubicIn.h"

namespace tindral::utils::motion {

rt::Float CubicIn::apply(rt::Float t) const {
    return t * t * t;
}

}  // namespace tindral::utils::motion
