/*
 * Answers a press with a sound, a short flash and a web page, and the Exit event with a burst that
 * removes the actor.
 */
#include "scripts/ActorEvents_235.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_235::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
                                  if (state != menus::PRESSED) return;
                                  // The animation doubles as the lock: the timer below must put
                                  // "static" back, or the link would take no second press.
                                  if (actor->getAnimation() != "static") return;
                                  playNamedSound("LifePickup");
                                  actor->setAnimation("flash");
                                  runLater(150, step([this](rt::Dynamic) { actor->setAnimation("static"); }), actor);
                                  openURLInBrowser(menus::linkPage("235"));
                              }));
}

void ActorEvents_235::_customEvent_Exit() {
    burstAndRecycle(actor, actors::EXPLOSION, -3, -3, "Menu");
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_235)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()
