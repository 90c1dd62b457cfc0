/*
 * Holds at 0 until t reaches 1, then jumps.
 */
#include "tindral/utils/motion/WarpIn.h"

namespace tindral::utils::motion {

rt::Float WarpIn::apply(rt::Float t) const {
    return t < 1 ? 0 : 1;
}

}  // namespace tindral::utils::motion
