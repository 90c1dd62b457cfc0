/*
 * Declares the easing that overshoots 1 and comes back, callable through EasingFunction's virtual
 * apply.
 */
#pragma once

#include "tindral/utils/motion/EasingFunction.h"

namespace tindral::utils::motion {

class BackOut final : public EasingFunction {
public:
    RT_CLASS()

    rt::Float apply(rt::Float t) const override;
};

}  // namespace tindral::utils::motion
