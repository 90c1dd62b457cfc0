/*
 * Declares the MbsAnimation view, including MbsAnimShape for its list of shapes.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/actortype/MbsAnimShape.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::actortype {

TINDRAL_MBS_VIEW_BY_NAME(MbsAnimation)

}  // namespace tindral::io::mbs::actortype
