#include "scripts/SceneEvents_0.h"

namespace scripts {

void SceneEvents_0::_customEvent_Bomber2() {}
void SceneEvents_0::_customEvent_Bomber2S() {}
void SceneEvents_0::_customEvent_Bomber3() {}
void SceneEvents_0::_customEvent_Bomber3S() {}
void SceneEvents_0::_customEvent_Bomber5() {}
void SceneEvents_0::_customEvent_Bomber5S() {}
void SceneEvents_0::_customEvent_Bomber5Mid() {}
void SceneEvents_0::_customEvent_Bomber5MidS() {}
void SceneEvents_0::_customEvent_Miner() {}
void SceneEvents_0::_customEvent_MinerS() {}
void SceneEvents_0::_customEvent_MidBeamer() {}
void SceneEvents_0::_customEvent_MidBeamerS() {}
void SceneEvents_0::_customEvent_SideBeamer() {}
void SceneEvents_0::_customEvent_SideBeamerS() {}
void SceneEvents_0::_customEvent_SpecialBeamer() {}
void SceneEvents_0::_customEvent_Lancer() {}
void SceneEvents_0::_customEvent_LancerS() {}
void SceneEvents_0::_customEvent_Carrier() {}
void SceneEvents_0::_customEvent_CarrierS() {}

}  // namespace scripts
