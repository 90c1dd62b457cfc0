/*
 * A press inverts the stored flag, then brings the picture and the window into line with it.
 * Saving comes last, so that the save holds the new value.
 */
#include "scripts/ActorEvents_205.h"

#include "scripts/MenuKit.h"
#include "tindral/Engine.h"

namespace scripts {

void ActorEvents_205::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        const bool on = !gameFlag("FullScreen");
        setGameAttribute("FullScreen", on);
        actor->setAnimation(on ? "on" : "off");
        if (engine) engine->setFullScreen(on);
        saveGame("mySave", rt::Function());
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_205)
TINDRAL_SCRIPT_END()
