#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/actortype/MbsAnimShape.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::actortype {

TINDRAL_MBS_VIEW(MbsAnimation)

}  // namespace tindral::io::mbs::actortype
