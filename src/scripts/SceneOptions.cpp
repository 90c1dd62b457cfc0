#include "scripts/SceneEvents_0.h"

namespace scripts {

void SceneEvents_0::_customEvent_UI() {}
void SceneEvents_0::_customEvent_Slider() {}
void SceneEvents_0::_customEvent_Wave2() {}
void SceneEvents_0::_customEvent_TapToShoot() {}
void SceneEvents_0::_customEvent_MoreOptions() {}
void SceneEvents_0::_customEvent_ToggleAmmo() {}
void SceneEvents_0::_customEvent_About() {}
void SceneEvents_0::_customEvent_info() {}
void SceneEvents_0::_customEvent_AdForLife() {}

void SceneEvents_0::ammoKey(rt::Int, bool, bool) {}

}  // namespace scripts
