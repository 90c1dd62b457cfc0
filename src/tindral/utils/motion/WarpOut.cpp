/*
 * Gives 1 as soon as t is above 0.
 */
#include "tindral/utils/motion/WarpOut.h"

namespace tindral::utils::motion {

rt::Float WarpOut::apply(rt::Float t) const {
    return t > 0 ? 1 : 0;
}

}  // namespace tindral::utils::motion
