#pragma once

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils::motion {

// Maps a tween's elapsed fraction t (0 to 1) to the weight of its end value.
class EasingFunction : public rt::Object {
public:
    RT_CLASS()

    virtual rt::Float apply(rt::Float t) const {
        (void)t;
        return 0;
    }
};

class Linear : public EasingFunction {
public:
    RT_CLASS()

    rt::Float apply(rt::Float t) const override { return t; }
};

}  // namespace tindral::utils::motion
