/*
 * Turns the press position into a mode from 0 to 3, which serves as both the animation name and
 * the stored "ArrowMode".
 */
#include "scripts/ActorEvents_227.h"

#include <string>

#include "scripts/MenuKit.h"

namespace scripts {

void ActorEvents_227::init() {
    addMouseOverActorListener(actor, listener([this](rt::Int state, rt::Dynamic) {
        if (state != menus::PRESSED) return;
        playNamedSound("Select1");
        const rt::Float x = actor->getX(), y = actor->getY();
        const rt::Float px = getMousePressedX(), py = getMousePressedY();
        // A press on either centre line belongs to no quarter.
        const rt::Float cx = x + 26, cy = y + 6;
        if (px == cx || py == cy) return;
        // Right adds 1 and below adds 2: with the actor at (100, 50), a press at (130, 52) gives
        // 1.
        const rt::Int mode = (px > cx ? 1 : 0) + (py > cy ? 2 : 0);
        actor->setAnimation(std::to_string(mode));
        setGameAttribute("ArrowMode", mode);
    }));
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_227)
TINDRAL_SCRIPT_END()
