#include "tindral/models/PhysicsMode.h"

#include "runtime/ClassBuilder.h"

namespace tindral::models {

rt::Int PhysicsMode::fromString(std::string_view text) {
    if (text == "MINIMAL_PHYSICS") return MINIMAL_PHYSICS;
    if (text == "NORMAL_PHYSICS") return NORMAL_PHYSICS;
    if (text == "SIMPLE_PHYSICS") return SIMPLE_PHYSICS;
    return NORMAL_PHYSICS;
}

std::string PhysicsMode::toString(rt::Int mode) {
    if (mode == SIMPLE_PHYSICS) return "SIMPLE_PHYSICS";
    if (mode == MINIMAL_PHYSICS) return "MINIMAL_PHYSICS";
    return "NORMAL_PHYSICS";
}

namespace {
const rt::Int normalPhysics = PhysicsMode::NORMAL_PHYSICS;
const rt::Int simplePhysics = PhysicsMode::SIMPLE_PHYSICS;
const rt::Int minimalPhysics = PhysicsMode::MINIMAL_PHYSICS;
rt::Int fromText(std::string text) {
    return PhysicsMode::fromString(text);
}
std::string toText(rt::Int mode) {
    return PhysicsMode::toString(mode);
}
}  // namespace

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::PhysicsMode, "com.tindral.models.PhysicsMode")
    table.staticField("NORMAL_PHYSICS", &tindral::models::normalPhysics);
    table.staticField("SIMPLE_PHYSICS", &tindral::models::simplePhysics);
    table.staticField("MINIMAL_PHYSICS", &tindral::models::minimalPhysics);
    table.staticMethod("fromString", &tindral::models::fromText);
    RT_STATIC_METHOD(fromInt);
    table.staticMethod("toString", &tindral::models::toText);
RT_CLASS_END()
