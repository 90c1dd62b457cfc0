#include "scripts/SceneEvents_0.h"

namespace scripts {

void SceneEvents_0::_customEvent_Title() {}
void SceneEvents_0::_customEvent_Menu() {}
void SceneEvents_0::_customEvent_Resume() {}
void SceneEvents_0::_customEvent_Return() {}
void SceneEvents_0::_customEvent_ReturnToTitle() {}
void SceneEvents_0::_customEvent_ExitToTitle() {}
void SceneEvents_0::_customEvent_PlayAgain() {}
void SceneEvents_0::_customEvent_new() {}
void SceneEvents_0::_customEvent_GameOver() {}
void SceneEvents_0::_customEvent_Respawn() {}
void SceneEvents_0::_customEvent_ScreenFlash() {}

}  // namespace scripts
