/*
 * Declares the MbsSceneHeader view, which needs no other record view included.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene {

TINDRAL_MBS_VIEW_BY_NAME(MbsSceneHeader)

}  // namespace tindral::io::mbs::scene
