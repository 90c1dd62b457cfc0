#include "scripts/ActorEvents_215.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_215::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "ammo2", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_215, "scripts.ActorEvents_215")
TINDRAL_SCRIPT_END()
