/*
 * Declares the MbsTileset view that TilesetReader reads, including MbsTile for its list of tiles.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/MbsResource.h"
#include "tindral/io/mbs/scene/MbsTile.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene {

TINDRAL_MBS_VIEW_BY_NAME(MbsTileset)

}  // namespace tindral::io::mbs::scene
