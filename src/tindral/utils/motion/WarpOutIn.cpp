/*
 * Steps to 0.5 once t passes 0, and to 1 at 1.
 */
#include "tindral/utils/motion/WarpOutIn.h"

namespace tindral::utils::motion {

rt::Float WarpOutIn::apply(rt::Float t) const {
    if (t <= 0) return 0;
    if (t < 1) return 0.5;
    return 1;
}

}  // namespace tindral::utils::motion
