#include "tindral/RegisterAll.h"

#include "generated/EngineClassHeaders.h"  // the listed classes whose header their C++ name gives
#include "runtime/ClassRegistry.h"
#include "tindral/EngineClasses.def"
// The classes whose header does not follow from their C++ name, and the families the list takes in whole.
#include "tindral/ZorvGestureAgent.h"
#include "tindral/ZorvGestureEvent.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/utils/ColorDeficiencyTypes.h"
#include "tindral/utils/motion/EasingClasses.h"

namespace tindral {

void registerAll() {
#define REGISTER(Cls) ::rt::ClassRegistry::keep(&Cls::staticClass);
    TINDRAL_ENGINE_CLASSES(REGISTER)
#undef REGISTER
}

}  // namespace tindral
