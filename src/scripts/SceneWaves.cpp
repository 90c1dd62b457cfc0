#include "scripts/SceneEvents_0.h"

namespace scripts {

void SceneEvents_0::_customEvent_WaveGeneration() {}
void SceneEvents_0::_customEvent_Cost1() {}
void SceneEvents_0::_customEvent_Cost2() {}
void SceneEvents_0::_customEvent_Cost3() {}
void SceneEvents_0::_customEvent_Cost4() {}
void SceneEvents_0::_customEvent_Cost5() {}
void SceneEvents_0::_customEvent_Cost6() {}
void SceneEvents_0::_customEvent_Cost7() {}
void SceneEvents_0::_customEvent_Cost8() {}

}  // namespace scripts
