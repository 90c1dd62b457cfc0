#include "RegisterAll.h"

#include "ApplicationMain.h"
#include "CustomControls.h"
#include "ManifestResources.h"
#include "Universal.h"
#include "ProgramClasses.def"
#include "scripts/RegisterAll.h"

void registerAll() {
    scripts::registerAll();
#define REGISTER(Cls, dottedName) Cls::staticClass();
    TINDRAL_PROGRAM_CLASSES(REGISTER)
#undef REGISTER
}
