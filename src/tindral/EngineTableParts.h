// The by-name table of Engine is built in parts that compile side by side; EngineTable.cpp calls them in their
// place, so the table's order is that of one list.
#pragma once

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"

namespace tindral {

// EngineTableScene.cpp: start, the frame loop, the scene, its layers and actors, timed tasks, the scene's behaviours,
// collision routing.
void addEngineSceneOperations(rt::ClassBuilder<Engine>& table);
// EngineTableRegions.cpp: regions, terrain regions and joints.
void addEngineRegionOperations(rt::ClassBuilder<Engine>& table);

}  // namespace tindral
