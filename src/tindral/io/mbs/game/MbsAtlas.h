/*
 * Declares the MbsAtlas view through TINDRAL_MBS_VIEW, not the by-name macro.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::game {

TINDRAL_MBS_VIEW(MbsAtlas)

}  // namespace tindral::io::mbs::game
