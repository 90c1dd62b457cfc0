/*
 * Declares the MbsGame view and brings in the views of atlases, collision groups, pairs and
 * shapes, autotile formats and map elements ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/game/MbsAtlas.h"
#include "tindral/io/mbs/game/MbsCollisionGroup.h"
#include "tindral/io/mbs/game/MbsCollisionPair.h"
#include "tindral/io/mbs/game/MbsCollisionShape.h"
#include "tindral/io/mbs/game/autotile/MbsAutotileFormat.h"
#include "tindral/io/mbs/snippet/MbsMapElement.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::game {

TINDRAL_MBS_VIEW_BY_NAME(MbsGame)

}  // namespace tindral::io::mbs::game
