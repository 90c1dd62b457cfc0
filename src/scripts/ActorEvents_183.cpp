/*
 * Each press inverts the stored "Vibrate" flag and picks the animation from the new value, so the
 * flag, not the picture, decides the next state.
 */
#include "scripts/ActorEvents_183.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_183::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        menus::playButtonSound();
        const bool on = !gameFlag("Vibrate");
        setGameAttribute("Vibrate", on);
        actor->setAnimation(on ? "on" : "off");
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_183)
TINDRAL_SCRIPT_END()
