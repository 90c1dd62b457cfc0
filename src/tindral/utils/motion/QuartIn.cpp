/*
 * Raises t to the fourth power: 0.5 gives 0.0625.
 */
#include "tindral/utils/motion/QuartIn.h"

namespace tindral::utils::motion {

rt::Float QuartIn::apply(rt::Float t) const {
    return t * t * t * t;
}

}  // namespace tindral::utils::motion
