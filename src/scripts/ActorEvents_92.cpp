#include "scripts/ActorEvents_92.h"

#include "generated/GameIds.h"
#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_92::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        press();
    }));
}

void ActorEvents_92::press() {
    const rt::Float x = actor->getX(), y = actor->getY();
    const rt::Float px = getMousePressedX(), py = getMousePressedY();
    // The item's top strip is its caption.
    if (!(py > y + 9)) return;
    playNamedSound("Select1");
    const rt::Float w = getScreenWidth();
    const rt::Float big = sceneNumber("_BigScreen");
    // The zones share a pixel at each border; the earlier scheme takes it unless it is already chosen.
    if (px < x + 30 && !gameFlag("ArrowControl")) {
        actor->setAnimation("arrow");
        setGameAttribute("ArrowControl", true);
        setGameAttribute("TouchControl", false);
        if (auto selector = createOnLayer(actors::ARROW_LAYOUT, w * 0.5 - 25, big + 32, "Menu")) {
            selector->setAnimation(getGameAttribute("ArrowMode").toString());
        }
        removeTiltRow();
    } else if (x + 29 < px && px < x + 56 && !gameFlag("TouchControl")) {
        actor->setAnimation("touch");
        setGameAttribute("ArrowControl", false);
        setGameAttribute("TouchControl", true);
        for (const auto& a : liveActorsOfType(actors::ARROW_LAYOUT)) recycleActor(a);
        removeTiltRow();
    } else if (px > x + 55 && (gameFlag("TouchControl") || gameFlag("ArrowControl"))) {
        actor->setAnimation("tilt");
        createOnLayer(actors::TILT_ROW, w * 0.5 - 28, big + 42, "Menu");
        setGameAttribute("TouchControl", false);
        setGameAttribute("ArrowControl", false);
        for (const auto& a : liveActorsOfType(actors::ARROW_LAYOUT)) recycleActor(a);
    }
}

// The tilt row's own slider buttons go with it; the music and effect rows' stay.
void ActorEvents_92::removeTiltRow() {
    for (const auto& a : liveActorsOfType(actors::SLIDER_BUTTON)) {
        if (a->getValue("ActorEvents_185", "_ID").stringView() == "Tilt") recycleActor(a);
    }
    for (const auto& a : liveActorsOfType(actors::TILT_ROW)) recycleActor(a);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_92)
TINDRAL_SCRIPT_END()
