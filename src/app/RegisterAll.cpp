/*
 * Hands the registry the address of each listed class's staticClass, once the scripts' own
 * registration has run.
 */
#include "RegisterAll.h"

#include "ApplicationMain.h"
#include "CustomControls.h"
#include "ManifestResources.h"
#include "ProgramClasses.def"
#include "Universal.h"
#include "runtime/ClassRegistry.h"
#include "scripts/RegisterAll.h"

void registerAll() {
    scripts::registerAll();
#define REGISTER(Cls) ::rt::ClassRegistry::keep(&Cls::staticClass);
    TINDRAL_PROGRAM_CLASSES(REGISTER)
#undef REGISTER
}
