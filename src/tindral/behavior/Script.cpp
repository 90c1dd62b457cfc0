#include "tindral/behavior/Script.h"

#include "tindral/Engine.h"

namespace tindral::behavior {

std::shared_ptr<Engine> Script::engine;
rt::Float Script::mpx = 0, Script::mpy = 0, Script::mrx = 0, Script::mry = 0;
std::shared_ptr<rt::Object> Script::lastCreatedActor, Script::lastCreatedJoint, Script::lastCreatedRegion,
    Script::lastCreatedTerrainRegion;
bool Script::imageApiAutoscale = true;

void Script::resetStatics() {
    engine = nullptr;
    lastCreatedActor = lastCreatedJoint = lastCreatedRegion = lastCreatedTerrainRegion = nullptr;
    mpx = mpy = mrx = mry = 0;
    imageApiAutoscale = true;
}

}  // namespace tindral::behavior
