/*
 * Jumps from 0 to 1 halfway; exactly 0.5 gives 1.
 */
#include "tindral/utils/motion/WarpInOut.h"

namespace tindral::utils::motion {

rt::Float WarpInOut::apply(rt::Float t) const {
    return t < 0.5 ? 0 : 1;
}

}  // namespace tindral::utils::motion
