/*
 * Clamps an actor at every update. The edge tests use screen coordinates while setX takes scene
 * ones, so the camera's offset is added back.
 */
#include "scripts/Design_11_11_CannotExitScreen.h"

namespace scripts {

void Design_11_11_CannotExitScreen::keepOnScreen(tindral::models::Actor& actor) {
    if (actor.getScreenX() < 0) {
        actor.setX(getScreenX());
        actor.setXVelocity(0);
    }
    // On a screen 320 wide, an actor 20 wide at screen x 310 goes back to 300.
    if (actor.getScreenX() + actor.getWidth() > getScreenWidth()) {
        actor.setX(getScreenX() + getScreenWidth() - actor.getWidth());
        actor.setXVelocity(0);
    }
}

void Design_11_11_CannotExitScreen::init() {
    actor->makeAlwaysSimulate(true);
    addWhenUpdatedListener(nullptr, listener([this](rt::Float) { keepOnScreen(*actor); }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_11_11_CannotExitScreen)
    SCRIPT_OWNER();
TINDRAL_SCRIPT_END()
