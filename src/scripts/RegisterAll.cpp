#include "scripts/RegisterAll.h"

#include "scripts/ScriptClasses.def"
#include "scripts/TindralPreloader.h"
#include "tindral/RegisterAll.h"
// the scene script
#include "scripts/SceneEvents_0.h"
// reusable behaviours
// the player's ship, shots, shield and pickups
// the enemies and their shots
// short-lived effects and the heads-up elements
// menus and interface
#include "scripts/ActorEvents_8.h"
#include "scripts/ActorEvents_10.h"
#include "scripts/ActorEvents_47.h"
#include "scripts/ActorEvents_49.h"
#include "scripts/ActorEvents_51.h"
#include "scripts/ActorEvents_53.h"
#include "scripts/ActorEvents_75.h"
#include "scripts/ActorEvents_80.h"
#include "scripts/ActorEvents_82.h"
#include "scripts/ActorEvents_84.h"
#include "scripts/ActorEvents_86.h"
#include "scripts/ActorEvents_90.h"
#include "scripts/ActorEvents_92.h"
#include "scripts/ActorEvents_94.h"
#include "scripts/ActorEvents_108.h"
#include "scripts/ActorEvents_112.h"
#include "scripts/ActorEvents_114.h"
#include "scripts/ActorEvents_126.h"
#include "scripts/ActorEvents_152.h"
#include "scripts/ActorEvents_156.h"
#include "scripts/ActorEvents_167.h"
#include "scripts/ActorEvents_171.h"
#include "scripts/ActorEvents_173.h"
#include "scripts/ActorEvents_179.h"
#include "scripts/ActorEvents_183.h"
#include "scripts/ActorEvents_185.h"
#include "scripts/ActorEvents_190.h"
#include "scripts/ActorEvents_192.h"
#include "scripts/ActorEvents_194.h"
#include "scripts/ActorEvents_205.h"
#include "scripts/ActorEvents_207.h"
#include "scripts/ActorEvents_209.h"
#include "scripts/ActorEvents_211.h"
#include "scripts/ActorEvents_213.h"
#include "scripts/ActorEvents_215.h"
#include "scripts/ActorEvents_217.h"
#include "scripts/ActorEvents_221.h"
#include "scripts/ActorEvents_223.h"
#include "scripts/ActorEvents_225.h"
#include "scripts/ActorEvents_227.h"
#include "scripts/ActorEvents_231.h"
#include "scripts/ActorEvents_233.h"
#include "scripts/ActorEvents_235.h"
#include "scripts/ActorEvents_237.h"
// actor types without events

namespace scripts {

void registerAll() {
    tindral::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_SCRIPT_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace scripts
