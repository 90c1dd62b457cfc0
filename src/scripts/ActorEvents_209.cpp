#include "scripts/ActorEvents_209.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_209::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::startRemap(actor);
    }));
    addAnyKeyPressedListener(listener([this](rt::Dynamic event, rt::Dynamic) { menus::finishRemap(actor, "right", event); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_209, "scripts.ActorEvents_209")
TINDRAL_SCRIPT_END()
