#pragma once

#include "runtime/Types.h"

namespace tindral::utils::motion {

// The constants of the easing formulas, and the two shapes several of them share. Compile-time only: they are
// not reached by name.
namespace easing {

inline constexpr rt::Float PI = 3.141592653589793;
inline constexpr rt::Float TWO_PI = 2 * PI;
inline constexpr rt::Float PI_H = PI / 2;
inline constexpr rt::Float LN_2 = 0.6931471805599453;
inline constexpr rt::Float LN_2_10 = 10 * LN_2;
// How far the back family overshoots, and the factors its formulas use: one more than it, and for the InOut
// form the overshoot widened by 1.525 and one more than that.
inline constexpr rt::Float OVERSHOOT = 1.70158;
inline constexpr rt::Float OVERSHOOT_PLUS_1 = OVERSHOOT + 1;
inline constexpr rt::Float OVERSHOOT_IN_OUT = OVERSHOOT * 1.525;
inline constexpr rt::Float OVERSHOOT_IN_OUT_PLUS_1 = OVERSHOOT_IN_OUT + 1;
// Height of the elastic oscillation; 1 adds no factor.
inline constexpr rt::Float AMPLITUDE = 1;
// Period of the elastic oscillation against a time scale of 0.001 per unit of t (0.3 of the tween).
inline constexpr rt::Float TIME_SCALE = 0.001;
inline constexpr rt::Float PERIOD = 0.0003;

// The elastic phase: a period of 0.3 of the tween, shifted by a quarter period (what an amplitude of 1 gives).
inline rt::Float elasticPhase(rt::Float x) {
    return (TIME_SCALE * x - PERIOD / 4) * TWO_PI / PERIOD;
}

// The bounce kernel: a parabola of curvature BOUNCE_CURVE and three smaller ones after it, split at elevenths of the
// run. Each later arc starts at a threshold, peaks at its offset and rises only to its plateau, so the bounces
// shrink towards 1.
inline constexpr rt::Float BOUNCE_CURVE = 121.0 / 16;
inline constexpr rt::Float BOUNCE_1_END = 4.0 / 11;
inline constexpr rt::Float BOUNCE_2_END = 8.0 / 11;
inline constexpr rt::Float BOUNCE_3_END = 10.0 / 11;
inline constexpr rt::Float BOUNCE_2_MID = 6.0 / 11;
inline constexpr rt::Float BOUNCE_3_MID = 9.0 / 11;
inline constexpr rt::Float BOUNCE_4_MID = 21.0 / 22;
inline constexpr rt::Float BOUNCE_2_BASE = 3.0 / 4;
inline constexpr rt::Float BOUNCE_3_BASE = 15.0 / 16;
inline constexpr rt::Float BOUNCE_4_BASE = 63.0 / 64;

inline rt::Float bounce(rt::Float x) {
    if (x < BOUNCE_1_END) return BOUNCE_CURVE * x * x;
    if (x < BOUNCE_2_END) {
        const rt::Float d = x - BOUNCE_2_MID;
        return BOUNCE_CURVE * d * d + BOUNCE_2_BASE;
    }
    if (x < BOUNCE_3_END) {
        const rt::Float d = x - BOUNCE_3_MID;
        return BOUNCE_CURVE * d * d + BOUNCE_3_BASE;
    }
    const rt::Float d = x - BOUNCE_4_MID;
    return BOUNCE_CURVE * d * d + BOUNCE_4_BASE;
}

}  // namespace easing

// The derived constants are the values the formulas were written with, to the bit.
static_assert(easing::TWO_PI == 6.283185307179586 && easing::PI_H == 1.5707963267948966);
static_assert(easing::LN_2_10 == 6.931471805599453);
static_assert(easing::OVERSHOOT_PLUS_1 == 2.70158 && easing::OVERSHOOT_IN_OUT == 2.5949095 &&
              easing::OVERSHOOT_IN_OUT_PLUS_1 == 3.5949095);
static_assert(easing::PERIOD / 4 == 0.000075);
static_assert(easing::BOUNCE_CURVE == 7.5625);
static_assert(easing::BOUNCE_1_END == 0.36363636363636365 && easing::BOUNCE_2_END == 0.7272727272727273 &&
              easing::BOUNCE_3_END == 0.9090909090909091);
static_assert(easing::BOUNCE_2_MID == 0.5454545454545454 && easing::BOUNCE_3_MID == 0.8181818181818182 &&
              easing::BOUNCE_4_MID == 0.9545454545454546);
static_assert(easing::BOUNCE_2_BASE == 0.75 && easing::BOUNCE_3_BASE == 0.9375 && easing::BOUNCE_4_BASE == 0.984375);

// The named table of the constants above.
struct EasingConstants {
    static constexpr rt::Float PI = easing::PI;
    static constexpr rt::Float PI_H = easing::PI_H;
    static constexpr rt::Float LN_2 = easing::LN_2;
    static constexpr rt::Float LN_2_10 = easing::LN_2_10;
    static constexpr rt::Float overshoot = easing::OVERSHOOT;
    static constexpr rt::Float amplitude = easing::AMPLITUDE;
    static constexpr rt::Float period = easing::PERIOD;
};

}  // namespace tindral::utils::motion
