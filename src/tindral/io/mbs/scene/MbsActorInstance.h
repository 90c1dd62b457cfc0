/*
 * Declares the MbsActorInstance view, with the MbsSnippet view included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/snippet/MbsSnippet.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene {

TINDRAL_MBS_VIEW_BY_NAME(MbsActorInstance)

}  // namespace tindral::io::mbs::scene
