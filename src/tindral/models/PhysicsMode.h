#pragma once

#include <string>
#include <string_view>

#include "runtime/Class.h"

namespace tindral::models {

// How collisions are computed, for the whole game and for each actor. Only the Int values exist.
class PhysicsMode final {
public:
    // Reflection of the constants and functions (no instance is ever made).
    static const rt::Class& staticClass();

    static constexpr rt::Int NORMAL_PHYSICS = 0;
    static constexpr rt::Int SIMPLE_PHYSICS = 1;
    static constexpr rt::Int MINIMAL_PHYSICS = 2;

    // Exact, case-sensitive names; anything else is NORMAL_PHYSICS.
    static rt::Int fromString(std::string_view text);
    static rt::Int fromInt(rt::Int value) { return value; }
    static std::string toString(rt::Int mode);

private:
    PhysicsMode() = default;
};

}  // namespace tindral::models
