/*
 * Filters the engine's list of a type's actors into a separate vector.
 */
#include "scripts/LiveActors.h"

#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"

namespace scripts {

std::vector<std::shared_ptr<tindral::models::Actor>> liveActorsOfType(rt::Int typeId, bool skipDying) {
    using tindral::behavior::Script;
    std::vector<std::shared_ptr<tindral::models::Actor>> live;
    auto type = Script::getActorType(typeId);
    // An unknown type or a missing list gives an empty vector, so callers can loop over the result
    // without a test.
    if (!type) return live;
    auto actors = Script::getActorsOfType(type);
    if (!actors) return live;
    for (rt::Int i = 0; i < actors->length(); ++i) {
        auto a = actors->get(i);
        if (!a || a->dead || a->recycled || (skipDying && a->dying)) continue;
        live.push_back(a);
    }
    return live;
}

}  // namespace scripts
