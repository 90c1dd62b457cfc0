/*
 * Listens for the press alone and changes no setting; frame 0 replays the current animation
 * without switching to another.
 */
#include "scripts/ActorEvents_194.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_194::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::playButtonSound();
        actor->setCurrentFrame(0);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_194)
TINDRAL_SCRIPT_END()
