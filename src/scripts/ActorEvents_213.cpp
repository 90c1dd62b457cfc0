#include "scripts/ActorEvents_213.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_213::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "ammo1", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_213, "scripts.ActorEvents_213")
TINDRAL_SCRIPT_END()
