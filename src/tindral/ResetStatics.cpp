/*
 * Expands the class list in ResetOrder.def into one static call per entry, so the order of the
 * entries is the order of the resets.
 */
#include "tindral/ResetStatics.h"

#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/ResetOrder.def"
#include "tindral/behavior/Script.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Joystick.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/CollisionPoint.h"
#include "tindral/models/collision/CollisionInfo.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/utils/Utils.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral {

void resetAllStatics() {
// A class added to the list needs its header included above and a static resetStatics that can be
// called without arguments.
#define RESET(Cls) Cls::resetStatics();
    TINDRAL_RESET_ORDER(RESET)
#undef RESET
}

}  // namespace tindral
