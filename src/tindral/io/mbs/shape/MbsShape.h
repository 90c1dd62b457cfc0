/*
 * Declares the MbsShape view, which MbsPolygon.h includes, with by-name access.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::shape {

TINDRAL_MBS_VIEW_BY_NAME(MbsShape)

}  // namespace tindral::io::mbs::shape
