/*
 * _Active gates the press: a timer raises it once, and the first accepted press lowers it before
 * telling the scene, so further presses fall through.
 */
#include "scripts/ActorEvents_171.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_171::init() {
    runLater(120, step([this](rt::Dynamic) { _Active = true; }), actor);
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        if (!_Active) return;
        _Active = false;
        menus::sayToScene("ExitToTitle");
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_171)
    SCRIPT_ATTRIBUTE("Active", _Active, false);
TINDRAL_SCRIPT_END()
