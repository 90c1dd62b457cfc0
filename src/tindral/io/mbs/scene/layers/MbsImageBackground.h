/*
 * Declares the MbsImageBackground view, with the MbsLayer view included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/scene/layers/MbsLayer.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene::layers {

TINDRAL_MBS_VIEW_BY_NAME(MbsImageBackground)

}  // namespace tindral::io::mbs::scene::layers
