#include "scripts/ActorEvents_217.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_217::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "ammo3", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_217, "scripts.ActorEvents_217")
TINDRAL_SCRIPT_END()
