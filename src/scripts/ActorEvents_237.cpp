/*
 * Fades its actor in at the start and out on Exit, and scatters the same burst of timed effects
 * over it both times.
 */
#include "scripts/ActorEvents_237.h"

#include "generated/GameIds.h"
#include "runtime/Number.h"
#include "scripts/MenuKit.h"
#include "tindral/utils/motion/Easing.h"

namespace scripts {

void ActorEvents_237::init() {
    actor->setAlpha(0);
    actor->fadeTo(1, 0.15, tindral::utils::motion::Easing::linear);
    bursts();
}

void ActorEvents_237::_customEvent_Exit() {
    actor->fadeTo(0, 0.15, tindral::utils::motion::Easing::linear);
    bursts();
}

void ActorEvents_237::bursts() {
    for (rt::Int effect : {actors::EXPLOSION, actors::SPARK}) {
        for (int i = 0; i < 15; ++i) {
            // A draw of 0.13 becomes a delay of 130 ms. Position and size are read inside the
            // timer, not here, so an effect lands on the card even if it has moved since.
            runLater(randomFloatBetween(0, 0.2) * 1000, step([this, effect](rt::Dynamic) {
                const rt::Float x = actor->getX(), y = actor->getY();
                const rt::Float w = actor->getWidth(), h = actor->getHeight();
                menus::createOnLayerId(effect, randomInt(rt::toInt(x), rt::toInt(x + w)),
                                       randomInt(rt::toInt(y), rt::toInt(y + h)), 1);
            }), actor);
        }
    }
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_237)
    SCRIPT_EVENT(Exit);
TINDRAL_SCRIPT_END()
