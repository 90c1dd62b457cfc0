#include "scripts/SceneEvents_0.h"

namespace scripts {

void SceneEvents_0::_customEvent_Stats() {}

}  // namespace scripts
