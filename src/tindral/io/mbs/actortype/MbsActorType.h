/*
 * Declares the MbsActorType view, with the resource and snippet views included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/MbsResource.h"
#include "tindral/io/mbs/snippet/MbsSnippet.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::actortype {

TINDRAL_MBS_VIEW_BY_NAME(MbsActorType)

}  // namespace tindral::io::mbs::actortype
