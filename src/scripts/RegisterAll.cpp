#include "scripts/RegisterAll.h"

#include "generated/ScriptClassHeaders.h"  // every listed script's header, by its C++ name
#include "runtime/ClassRegistry.h"
#include "scripts/ScriptClasses.def"
#include "tindral/RegisterAll.h"

namespace scripts {

void registerAll() {
    tindral::registerAll();
#define REGISTER(Cls) ::rt::ClassRegistry::keep(&Cls::staticClass);
    TINDRAL_SCRIPT_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace scripts
