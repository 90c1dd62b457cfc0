/*
 * Declares the MbsAutotileFormat view, with the MbsCorners view included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/game/autotile/MbsCorners.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::game::autotile {

TINDRAL_MBS_VIEW_BY_NAME(MbsAutotileFormat)

}  // namespace tindral::io::mbs::game::autotile
