#pragma once

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::utils {

// Degrees to radians and back, as the engine turns actors, bodies and hues.
inline constexpr rt::Float DEG_TO_RAD = 0.01745329251994278;
inline constexpr rt::Float RAD_TO_DEG = 57.29577951308402;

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
