/*
 * Declares the MbsAnimShape view, whose records SpriteReader turns into fixtures and hitboxes.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::actortype {

TINDRAL_MBS_VIEW_BY_NAME(MbsAnimShape)

}  // namespace tindral::io::mbs::actortype
