/*
 * Declares the MbsAttributeDef view, which MbsSnippetDef.h includes, with by-name access.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::snippet {

TINDRAL_MBS_VIEW_BY_NAME(MbsAttributeDef)

}  // namespace tindral::io::mbs::snippet
