#include "scripts/ActorEvents_138.h"

#include "scripts/AmmoButtonRow.h"

namespace scripts {

// Its left edge for the arrow layouts 1, 2 and 3 (fromRight: measured back from the screen's right edge).
void ActorEvents_138::init() {
    placeAmmoButton(actor, {{{{4, false}, {20, false}, {0, false}}}});
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_138)
TINDRAL_SCRIPT_END()
