/*
 * Declares the MbsSnippetDef view, with the views of attribute definitions, blocks and events
 * included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/snippet/MbsAttributeDef.h"
#include "tindral/io/mbs/snippet/MbsBlock.h"
#include "tindral/io/mbs/snippet/MbsEvent.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::snippet {

TINDRAL_MBS_VIEW_BY_NAME(MbsSnippetDef)

}  // namespace tindral::io::mbs::snippet
