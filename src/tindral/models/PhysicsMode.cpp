/*
 * Converts physics mode names to their Int values and back through one name table, and registers
 * the constants and conversions for reflection.
 */
#include "tindral/models/PhysicsMode.h"

#include "runtime/ClassBuilder.h"
#include "runtime/EnumNames.h"

namespace tindral::models {

namespace {

// clang-format off
constexpr auto NAMES = rt::enumNames<rt::Int>({
    {"NORMAL_PHYSICS",  PhysicsMode::NORMAL_PHYSICS},
    {"SIMPLE_PHYSICS",  PhysicsMode::SIMPLE_PHYSICS},
    {"MINIMAL_PHYSICS", PhysicsMode::MINIMAL_PHYSICS},
});
// clang-format on

}  // namespace

rt::Int PhysicsMode::fromString(std::string_view text) {
    return NAMES.valueOr(text, NORMAL_PHYSICS);
}

// A mode missing from the table, such as 7, reads as "NORMAL_PHYSICS".
std::string PhysicsMode::toString(rt::Int mode) {
    return std::string(NAMES.nameOr(mode, "NORMAL_PHYSICS"));
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::PhysicsMode)
    RT_STATIC(NORMAL_PHYSICS);
    RT_STATIC(SIMPLE_PHYSICS);
    RT_STATIC(MINIMAL_PHYSICS);
    // The wrapper owns its string for the call, so the view passed to fromString stays valid.
    table.staticMethod(
        "fromString", +[](std::string text) { return Self::fromString(text); });
    RT_STATIC_METHOD(fromInt);
    table.staticMethod(
        "toString", +[](rt::Int mode) { return Self::toString(mode); });
RT_CLASS_END()
