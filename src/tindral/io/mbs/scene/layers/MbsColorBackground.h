/*
 * Declares the MbsColorBackground view, which, unlike MbsImageBackground, does not include
 * MbsLayer.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene::layers {

TINDRAL_MBS_VIEW_BY_NAME(MbsColorBackground)

}  // namespace tindral::io::mbs::scene::layers
