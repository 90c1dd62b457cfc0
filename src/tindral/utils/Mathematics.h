#pragma once

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils {

// Integer rounding and clamping. Unlike Utils::clamp, the bounds are never swapped: the low bound is tested
// first, so with min > max every value not below min gives max.
class Mathematics : public rt::Object {
public:
    RT_CLASS()

    // Halves round away from zero; zero and NaN give 0.
    static rt::Int round(rt::Float value);
    static rt::Int clamp(rt::Int value, rt::Int min, rt::Int max);
    static rt::Float fclamp(rt::Float value, rt::Float min, rt::Float max);
};

}  // namespace tindral::utils
