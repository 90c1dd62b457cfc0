/*
 * Declares the MbsTypeInfo record view from its schema entry.
 */
#pragma once

#include "tindral/mbs/core/header/HeaderSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::mbs::core::header {

TINDRAL_MBS_VIEW_BY_NAME(MbsTypeInfo)

}  // namespace tindral::mbs::core::header
