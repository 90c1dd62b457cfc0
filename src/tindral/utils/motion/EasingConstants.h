#pragma once

#include "runtime/Types.h"

namespace tindral::utils::motion {

// The constants of the easing formulas, and the two shapes several of them share. Compile-time only: they are
// not reached by name.
namespace easing {

inline constexpr rt::Float PI = 3.141592653589793;
inline constexpr rt::Float PI_H = 1.5707963267948966;
inline constexpr rt::Float LN_2 = 0.6931471805599453;
inline constexpr rt::Float LN_2_10 = 6.931471805599453;
// How far the back family overshoots.
inline constexpr rt::Float overshoot = 1.70158;
// Height of the elastic oscillation; 1 adds no factor.
inline constexpr rt::Float amplitude = 1;
// Period of the elastic oscillation against a time scale of 0.001 per unit of t (0.3 of the tween).
inline constexpr rt::Float period = 0.0003;

// The elastic phase: a period of 0.3 of the tween, shifted by a quarter period.
inline rt::Float elasticPhase(rt::Float x) {
    return (0.001 * x - 0.000075) * 6.283185307179586 / period;
}

// The bounce kernel.
inline rt::Float bounce(rt::Float x) {
    if (x < 0.36363636363636365) return 7.5625 * x * x;
    if (x < 0.7272727272727273) {
        const rt::Float d = x - 0.5454545454545454;
        return 7.5625 * d * d + 0.75;
    }
    if (x < 0.9090909090909091) {
        const rt::Float d = x - 0.8181818181818182;
        return 7.5625 * d * d + 0.9375;
    }
    const rt::Float d = x - 0.9545454545454546;
    return 7.5625 * d * d + 0.984375;
}

}  // namespace easing

// The named table of the constants above.
struct EasingConstants {
    static constexpr rt::Float PI = easing::PI;
    static constexpr rt::Float PI_H = easing::PI_H;
    static constexpr rt::Float LN_2 = easing::LN_2;
    static constexpr rt::Float LN_2_10 = easing::LN_2_10;
    static constexpr rt::Float overshoot = easing::overshoot;
    static constexpr rt::Float amplitude = easing::amplitude;
    static constexpr rt::Float period = easing::period;
};

}  // namespace tindral::utils::motion
