/*
 * A press clears the three tutorial flags, false meaning that the prompt is due again. Animation
 * "1" is the lit look, and a timer puts "0" back after 100 ms.
 */
#include "scripts/ActorEvents_192.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_192::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        setGameAttribute("ControlsTutorial", false);
        setGameAttribute("MoreOptionsTutorial", false);
        setGameAttribute("ToggleAmmoTutorial", false);
        actor->setAnimation("1");
        menus::playButtonSound();
        runLater(100, step([this](rt::Dynamic) { actor->setAnimation("0"); }), actor);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_192)
TINDRAL_SCRIPT_END()
