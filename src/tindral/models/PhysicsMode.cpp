#include "tindral/models/PhysicsMode.h"

#include "runtime/ClassBuilder.h"

namespace tindral::models {

namespace {
// The constants as fields reflection can address.
const rt::Int normalPhysics = PhysicsMode::NORMAL_PHYSICS;
const rt::Int simplePhysics = PhysicsMode::SIMPLE_PHYSICS;
const rt::Int minimalPhysics = PhysicsMode::MINIMAL_PHYSICS;
}  // namespace

rt::Int PhysicsMode::fromString(const std::optional<std::string>& text) {
    if (!text) return NORMAL_PHYSICS;
    if (*text == "MINIMAL_PHYSICS") return MINIMAL_PHYSICS;
    if (*text == "NORMAL_PHYSICS") return NORMAL_PHYSICS;
    if (*text == "SIMPLE_PHYSICS") return SIMPLE_PHYSICS;
    return NORMAL_PHYSICS;
}

std::string PhysicsMode::toString(rt::Int mode) {
    if (mode == SIMPLE_PHYSICS) return "SIMPLE_PHYSICS";
    if (mode == MINIMAL_PHYSICS) return "MINIMAL_PHYSICS";
    return "NORMAL_PHYSICS";
}

}  // namespace tindral::models

RT_CLASS_TABLE(tindral::models::PhysicsMode, "com.tindral.models.PhysicsMode",
               .staticField("NORMAL_PHYSICS", &tindral::models::normalPhysics)
                   .staticField("SIMPLE_PHYSICS", &tindral::models::simplePhysics)
                   .staticField("MINIMAL_PHYSICS", &tindral::models::minimalPhysics) RT_STATIC_METHOD(fromString)
                       RT_STATIC_METHOD(fromInt)
                   .staticMethod("toString", static_cast<std::string (*)(rt::Int)>(&Self::toString)))
