#pragma once

#include <optional>
#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {

// How collisions are computed, for the whole game and for each actor. Only the Int values exist.
class PhysicsMode : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int NORMAL_PHYSICS = 0;   // a Box2D body
    static constexpr rt::Int SIMPLE_PHYSICS = 1;   // rectangle masks and step-wise movement
    static constexpr rt::Int MINIMAL_PHYSICS = 2;  // no collision handling at all

    // Exact, case-sensitive names; anything else (null included) is NORMAL_PHYSICS.
    static rt::Int fromString(const std::optional<std::string>& text);
    static rt::Int fromInt(rt::Int value) { return value; }
    static std::string toString(rt::Int mode);

private:
    PhysicsMode() = default;
};

}  // namespace tindral::models
