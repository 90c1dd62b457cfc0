/*
 * Copies a type's live actors into a separate vector, so a test can recycle them while looping
 * over it.
 */
#include "GameFixture.h"

#include "tindral/behavior/Script.h"

namespace tindral::test {

std::vector<std::shared_ptr<models::Actor>> GameTest::liveActorsOfType(rt::Int typeId) {
    std::vector<std::shared_ptr<models::Actor>> live;
    auto type = behavior::Script::getActorType(typeId);
    // An unknown type gives an empty result, as does a missing list, not a failure.
    if (!type) return live;
    auto actors = engine().getActorsOfType(type);
    if (!actors) return live;
    for (rt::Int i = 0; i < actors->length(); ++i) {
        auto a = actors->get(i);
        if (a && !a->dead && !a->recycled) live.push_back(a);
    }
    return live;
}

}  // namespace tindral::test
