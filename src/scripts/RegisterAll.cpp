#include "scripts/RegisterAll.h"

#include "scripts/ScriptClasses.def"
#include "scripts/TindralPreloader.h"
#include "tindral/RegisterAll.h"
// the scene script
#include "scripts/SceneEvents_0.h"
// reusable behaviours
#include "scripts/Design_22_22_EnemyPackage.h"
#include "scripts/Design_107_107_sound.h"
#include "scripts/Design_106_106_VerticleShooterMovement.h"
#include "scripts/Design_32_32_Entrance.h"
#include "scripts/Design_11_11_CannotExitScreen.h"
#include "scripts/Design_3_3_OnScreenButton.h"
#include "scripts/Design_68_68_AnimInOut.h"
// the player's ship, shots, shield and pickups
#include "scripts/ActorEvents_0.h"
#include "scripts/ActorEvents_165.h"
#include "scripts/ActorEvents_60.h"
#include "scripts/ActorEvents_62.h"
// the enemies and their shots
#include "scripts/ActorEvents_16.h"
#include "scripts/ActorEvents_25.h"
#include "scripts/ActorEvents_134.h"
#include "scripts/ActorEvents_30.h"
#include "scripts/ActorEvents_32.h"
#include "scripts/ActorEvents_45.h"
#include "scripts/ActorEvents_201.h"
#include "scripts/ActorEvents_14.h"
#include "scripts/ActorEvents_56.h"
#include "scripts/ActorEvents_58.h"
// short-lived effects and the heads-up elements
#include "scripts/ActorEvents_18.h"
#include "scripts/ActorEvents_28.h"
#include "scripts/ActorEvents_36.h"
#include "scripts/ActorEvents_41.h"
#include "scripts/ActorEvents_43.h"
#include "scripts/ActorEvents_130.h"
#include "scripts/ActorEvents_136.h"
#include "scripts/ActorEvents_138.h"
// menus and interface
// actor types without events
#include "scripts/ActorEvents_23.h"
#include "scripts/ActorEvents_69.h"
#include "scripts/ActorEvents_73.h"
#include "scripts/ActorEvents_96.h"
#include "scripts/ActorEvents_100.h"
#include "scripts/ActorEvents_102.h"
#include "scripts/ActorEvents_104.h"
#include "scripts/ActorEvents_106.h"
#include "scripts/ActorEvents_110.h"
#include "scripts/ActorEvents_116.h"
#include "scripts/ActorEvents_118.h"
#include "scripts/ActorEvents_120.h"
#include "scripts/ActorEvents_122.h"
#include "scripts/ActorEvents_124.h"
#include "scripts/ActorEvents_128.h"
#include "scripts/ActorEvents_140.h"
#include "scripts/ActorEvents_142.h"
#include "scripts/ActorEvents_144.h"
#include "scripts/ActorEvents_146.h"
#include "scripts/ActorEvents_148.h"
#include "scripts/ActorEvents_150.h"
#include "scripts/ActorEvents_158.h"
#include "scripts/ActorEvents_169.h"
#include "scripts/ActorEvents_175.h"
#include "scripts/ActorEvents_177.h"
#include "scripts/ActorEvents_181.h"
#include "scripts/ActorEvents_203.h"
#include "scripts/ActorEvents_219.h"

namespace scripts {

void registerAll() {
    tindral::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_SCRIPT_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace scripts
