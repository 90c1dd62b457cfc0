/*
 * Squares t for a gentle start: 0.5 gives 0.25.
 */
#include "tindral/utils/motion/QuadIn.h"

namespace tindral::utils::motion {

rt::Float QuadIn::apply(rt::Float t) const {
    return t * t;
}

}  // namespace tindral::utils::motion
