/*
 * On Exit it leaves a spark in its place, created before the recycling because the spark needs the
 * actor's position.
 */
#include "scripts/ActorEvents_47.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_47::_customEvent_Exit() {
    createOnLayer(actors::SPARK, actor->getX(), actor->getY(), "Effect");
    recycleActor(actor);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_47)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()
