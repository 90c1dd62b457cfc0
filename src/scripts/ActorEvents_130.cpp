#include "scripts/ActorEvents_130.h"

#include "scripts/AmmoButtonRow.h"

namespace scripts {

// Its left edge for the arrow layouts 1, 2 and 3 (fromRight: measured back from the screen's right edge).
void ActorEvents_130::init() {
    placeAmmoButton(actor, {{{{27, true}, {48, false}, {28, false}}}});
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_130)
TINDRAL_SCRIPT_END()
