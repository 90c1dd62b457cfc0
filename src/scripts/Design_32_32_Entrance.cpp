/*
 * Makes the actor invisible before anything else, then places a puff at its centre and fades it in
 * linearly over 0.2 seconds.
 */
#include "scripts/Design_32_32_Entrance.h"

#include "generated/GameIds.h"
#include "scripts/ScriptKit.h"
#include "tindral/utils/motion/Easing.h"

namespace scripts {

void Design_32_32_Entrance::init() {
    actor->setAlpha(0);
    createOnLayer(actors::PUFF, actor->getXCenter() - 6, actor->getYCenter() - 5, "Menu");
    actor->fadeTo(1, 0.2, tindral::utils::motion::Easing::linear);
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::Design_32_32_Entrance)
    SCRIPT_OWNER();
TINDRAL_SCRIPT_END()
