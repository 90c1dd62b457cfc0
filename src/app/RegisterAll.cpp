#include "RegisterAll.h"

#include "ApplicationMain.h"
#include "CustomControls.h"
#include "ManifestResources.h"
#include "ProgramClasses.def"
#include "Universal.h"
#include "scripts/RegisterAll.h"

void registerAll() {
    scripts::registerAll();
#define REGISTER(Cls) Cls::staticClass();
    TINDRAL_PROGRAM_CLASSES(REGISTER)
#undef REGISTER
}
