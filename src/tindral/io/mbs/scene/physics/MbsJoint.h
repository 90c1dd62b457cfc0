/*
 * Declares the MbsJoint view, which MbsStickJoint.h includes, with by-name access.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene::physics {

TINDRAL_MBS_VIEW_BY_NAME(MbsJoint)

}  // namespace tindral::io::mbs::scene::physics
