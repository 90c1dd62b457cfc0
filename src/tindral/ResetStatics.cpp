#include "tindral/ResetStatics.h"

#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/ResetOrder.def"
#include "tindral/models/Font.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/utils/Utils.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral {

void resetAllStatics() {
#define RESET(Cls) Cls::resetStatics();
    TINDRAL_RESET_ORDER(RESET)
#undef RESET
}

}  // namespace tindral
