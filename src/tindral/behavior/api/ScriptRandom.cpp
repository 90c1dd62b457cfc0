/*
 * Draws random numbers for scripts from the platform's generator, accepting range bounds in either
 * order.
 */
#include "tindral/behavior/api/ScriptRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/system/Random.h"
#include "runtime/ClassBuilder.h"
#include "tindral/behavior/Script.h"

namespace tindral::behavior::api {

rt::Int ScriptRandom::randomInt(rt::Int low, rt::Int high) {
    // In 64 bits: the span of two extreme Ints does not fit in 32.
    const std::int64_t lo = std::min(low, high);
    // Counts both ends: 3 and 7 span 5 values.
    const std::int64_t span = std::llabs(static_cast<std::int64_t>(high) - low) + 1;
    // With span 5, a draw of 0.5 gives step 2, so 3 to 7 yields 5.
    auto step = static_cast<std::int64_t>(std::floor(static_cast<double>(span) * platform::Random::next()));
    // The clamp keeps the result in range even if the draw were 1.
    return static_cast<rt::Int>(lo + std::clamp<std::int64_t>(step, 0, span - 1));
}

rt::Float ScriptRandom::randomFloat() {
    return platform::Random::next();
}

rt::Float ScriptRandom::randomFloatBetween(rt::Float low, rt::Float high) {
    // Bounds 5 and 2 with a draw of 0.5 give 3.5.
    return std::min(low, high) + platform::Random::next() * std::abs(high - low);
}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptRandom)
    RT_STATIC_METHOD(randomInt);
    RT_STATIC_METHOD(randomFloat);
    RT_STATIC_METHOD(randomFloatBetween);
TINDRAL_SCRIPT_AREA_END()
