#include "scripts/ActorEvents_211.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_211::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "fire", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_211, "scripts.ActorEvents_211")
TINDRAL_SCRIPT_END()
