#include "scripts/RegisterAll.h"

#include "scripts/ScriptClasses.def"
#include "scripts/TindralPreloader.h"
#include "tindral/RegisterAll.h"
// the scene script
#include "scripts/SceneEvents_0.h"
// reusable behaviours
// the player's ship, shots, shield and pickups
#include "scripts/ActorEvents_0.h"
#include "scripts/ActorEvents_165.h"
#include "scripts/ActorEvents_60.h"
#include "scripts/ActorEvents_62.h"
// the enemies and their shots
// short-lived effects and the heads-up elements
// menus and interface
// actor types without events

namespace scripts {

void registerAll() {
    tindral::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_SCRIPT_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace scripts
