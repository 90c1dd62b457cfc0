/*
 * Declares the MbsPolygon view, including MbsPoint for the points ShapeReader copies out.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/shape/MbsPoint.h"
#include "tindral/io/mbs/shape/MbsShape.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::shape {

TINDRAL_MBS_VIEW_BY_NAME(MbsPolygon)

}  // namespace tindral::io::mbs::shape
