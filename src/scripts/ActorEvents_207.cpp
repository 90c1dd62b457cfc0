#include "scripts/ActorEvents_207.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_207::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "left", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_207, "scripts.ActorEvents_207")
TINDRAL_SCRIPT_END()
