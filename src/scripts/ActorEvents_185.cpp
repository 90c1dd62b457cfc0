/*
 * Joins the animation name and _ID into the step, so "plus" and "Music" give "plusMusic". The text
 * is stored before the shout, ready for the scene's handler.
 */
#include "scripts/ActorEvents_185.h"

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_185::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        auto a = actor;
        setValueForScene("SceneEvents_0", "_SliderText", a->getAnimation() + _ID);
        menus::shoutToScene("Slider");
        a->setCurrentFrame(0);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_185)
    SCRIPT_ATTRIBUTE("ID", _ID, "");
TINDRAL_SCRIPT_END()
