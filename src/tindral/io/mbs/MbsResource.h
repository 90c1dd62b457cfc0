/*
 * Declares the MbsResource view, which resource views such as MbsTileset include.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs {

TINDRAL_MBS_VIEW_BY_NAME(MbsResource)

}  // namespace tindral::io::mbs
