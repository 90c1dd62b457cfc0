/*
 * Declares the MbsPolyRegion view, with the MbsPolygon view included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/shape/MbsPolygon.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::shape {

TINDRAL_MBS_VIEW_BY_NAME(MbsPolyRegion)

}  // namespace tindral::io::mbs::shape
