/*
 * Declares the MbsCustomBlock view by its schema name, with by-name access.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/MbsBlank.h"
#include "tindral/io/mbs/MbsResource.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs {

TINDRAL_MBS_VIEW_BY_NAME(MbsCustomBlock)

}  // namespace tindral::io::mbs
