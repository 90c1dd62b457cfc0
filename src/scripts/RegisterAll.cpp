#include "scripts/RegisterAll.h"

#include "scripts/ScriptClasses.def"
#include "scripts/TindralPreloader.h"
#include "tindral/RegisterAll.h"
// the scene script
#include "scripts/SceneEvents_0.h"
// reusable behaviours
// the player's ship, shots, shield and pickups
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
