/*
 * A repeating timer rewinds the corner icons to frame 0; they are looked up afresh each tick, so
 * icons created later join in.
 */
#include "scripts/ActorEvents_179.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_179::init() {
    runPeriodically(500, step([](rt::Dynamic) {
        for (const auto& icon : liveActorsOfType(actors::CORNER_ICON)) icon->setCurrentFrame(0);
    }), actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_179)
TINDRAL_SCRIPT_END()
