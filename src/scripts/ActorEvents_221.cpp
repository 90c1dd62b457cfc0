/*
 * Works only while its animation is "off". The built-in keys are restored before "Controls" is
 * written, so that the stored configuration is taken from them, not from the remapped ones.
 */
#include "scripts/ActorEvents_221.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_221::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        if (actor->getAnimation() != "off") return;
        menus::playButtonSound();
        actor->setCurrentFrame(0);
        setGameAttribute("CustomControls", false);
        menus::restoreBuiltInKeys();
        setGameAttribute("Controls", menus::controlConfig());
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_221)
TINDRAL_SCRIPT_END()
