#pragma once

// Actors made in a test as the game's scripts make them: from the type's pool, on a layer named.

#include <memory>
#include <string>

#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"

namespace tindral::test {

inline std::shared_ptr<models::Actor> createOnLayer(rt::Int type, rt::Float x, rt::Float y, const std::string& layer) {
    using behavior::Script;
    return Script::createRecycledActorOnLayer(Script::getActorType(type), x, y, Script::engine->getLayerByName(layer));
}

}  // namespace tindral::test
