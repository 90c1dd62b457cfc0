#include "RegisterAll.h"

#include "ManifestResources.h"
#include "ProgramClasses.def"
#include "scripts/RegisterAll.h"

void registerAll() {
    scripts::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_PROGRAM_CLASSES(REGISTER)
#undef REGISTER
}
