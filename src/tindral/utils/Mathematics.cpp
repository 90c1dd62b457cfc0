/*
 * Implements stateless rounding and clamping helpers and registers them as static methods callable
 * by name.
 */
#include "tindral/utils/Mathematics.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"

namespace tindral::utils {

rt::Int Mathematics::round(rt::Float value) {
    // The half is added on the value's own side of zero, so 2.5 gives 3 and -2.5 gives -3; NaN
    // fails both tests.
    if (value > 0) return rt::toInt(value + 0.5);
    if (value < 0) return rt::toInt(value - 0.5);
    return 0;
}

rt::Int Mathematics::clamp(rt::Int value, rt::Int min, rt::Int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

rt::Float Mathematics::fclamp(rt::Float value, rt::Float min, rt::Float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace tindral::utils

RT_CLASS_BEGIN(tindral::utils::Mathematics)
    RT_STATIC_METHOD(round);
    RT_STATIC_METHOD(clamp);
    RT_STATIC_METHOD(fclamp);
RT_CLASS_END()
