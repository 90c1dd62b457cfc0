#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs {

TINDRAL_MBS_VIEW(MbsResource)

}  // namespace tindral::io::mbs
