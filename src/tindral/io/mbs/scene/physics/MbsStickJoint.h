/*
 * Declares the MbsStickJoint view, with the MbsJoint view included ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/scene/physics/MbsJoint.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene::physics {

TINDRAL_MBS_VIEW_BY_NAME(MbsStickJoint)

}  // namespace tindral::io::mbs::scene::physics
