/*
 * Declares the MbsScene view and brings in the views of actor instances, regions, terrain regions,
 * wireframes and snippets ahead of it.
 */
#pragma once

#include "tindral/io/mbs/GameSchema.def"
#include "tindral/io/mbs/scene/MbsActorInstance.h"
#include "tindral/io/mbs/scene/physics/MbsRegion.h"
#include "tindral/io/mbs/scene/physics/MbsTerrainRegion.h"
#include "tindral/io/mbs/shape/MbsWireframe.h"
#include "tindral/io/mbs/snippet/MbsSnippet.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::io::mbs::scene {

TINDRAL_MBS_VIEW_BY_NAME(MbsScene)

}  // namespace tindral::io::mbs::scene
