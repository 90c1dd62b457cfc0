/*
 * Pauses the game after 200 ms and raises _Tap 1000 ms later, so keys count from about 1200 ms.
 * The result of the pause is kept and handed back on resuming.
 */
#include "scripts/ActorEvents_225.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_225::init() {
    runLater(200, step([this](rt::Dynamic) {
        gameWasOn_ = menus::pauseForPrompt();
        runLater(1000, step([this](rt::Dynamic) { _Tap = true; }), actor);
    }), actor);
    addAnyKeyPressedListener(listener([this](rt::Dynamic, rt::Dynamic) {
        if (_Tap) menus::resumeFromPrompt(actor, gameWasOn_);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_225, "scripts.ActorEvents_225")
    SCRIPT_ATTRIBUTE("Tap", _Tap, false);
TINDRAL_SCRIPT_END()
