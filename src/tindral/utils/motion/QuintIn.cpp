/*
 * Raises t to the fifth power: 0.5 gives 0.03125.
 */
#include "tindral/utils/motion/QuintIn.h"

namespace tindral::utils::motion {

rt::Float QuintIn::apply(rt::Float t) const {
    return t * t * t * t * t;
}

}  // namespace tindral::utils::motion
