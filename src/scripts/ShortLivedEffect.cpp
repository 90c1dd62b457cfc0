/*
 * Schedules the recycling of an effect actor, holding it only weakly so that the waiting step does
 * not keep a removed effect in memory.
 */
#include "scripts/ShortLivedEffect.h"

#include "runtime/Function.h"
#include "tindral/behavior/Script.h"
#include "tindral/models/Actor.h"

namespace scripts {

void removeAfterLifetime(const std::shared_ptr<tindral::models::Actor>& effect, rt::Float lifetime) {
    std::weak_ptr<tindral::models::Actor> held = effect;
    tindral::behavior::Script::runLater(lifetime, rt::Function::fromLambda([held]() {
                                            tindral::behavior::Script::recycleActor(held.lock());
                                        }),
                                        effect);
}

}  // namespace scripts
