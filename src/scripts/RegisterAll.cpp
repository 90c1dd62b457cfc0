#include "scripts/RegisterAll.h"

#include "scripts/ScriptClasses.def"
#include "scripts/TindralPreloader.h"
#include "tindral/RegisterAll.h"

namespace scripts {

void registerAll() {
    tindral::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_SCRIPT_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace scripts
