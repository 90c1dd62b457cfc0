/*
 * Declares the MbsCollisionGroup view, which MbsGame.h includes, with by-name access.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::game {

TINDRAL_MBS_VIEW_BY_NAME(MbsCollisionGroup)

}  // namespace tindral::io::mbs::game
