#include "scripts/ActorEvents_136.h"

#include "scripts/AmmoButtonRow.h"

namespace scripts {

// Its left edge for the arrow layouts 1, 2 and 3 (fromRight: measured back from the screen's right edge).
void ActorEvents_136::init() {
    placeAmmoButton(actor, {{{{13, true}, {34, false}, {14, false}}}});
}

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorEvents_136)
TINDRAL_SCRIPT_END()
