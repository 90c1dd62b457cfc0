/*
 * Follows the first quarter of a sine wave, fast at first and flat at 1.
 */
#include "tindral/utils/motion/SineOut.h"

#include <cmath>

#include "tindral/utils/motion/EasingConstants.h"

namespace tindral::utils::motion {

rt::Float SineOut::apply(rt::Float t) const {
    using namespace easing;
    if (t == 0) return 0;
    // Makes the end exact whatever sin rounds to.
    if (t == 1) return 1;
    return std::sin(t * PI_H);
}

}  // namespace tindral::utils::motion
