/*
 * Creates the shared easing instances and registers the easing classes, both from macro lists, so
 * that a new table row gets its instance and its named entry together.
 */
#include "tindral/utils/motion/Easing.h"

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/EasingClasses.h"

namespace tindral::utils::motion {

// These are built during static initialization, so static initializers in other source files must
// not rely on them.
#define TINDRAL_EASING_DEFINE(Cls, name) std::shared_ptr<Cls> Easing::name = std::make_shared<Cls>();
TINDRAL_EASING_TABLE(TINDRAL_EASING_DEFINE)
#undef TINDRAL_EASING_DEFINE

}  // namespace tindral::utils::motion

// apply is registered on the base alone; the easing classes name it as their parent.
RT_CLASS_BEGIN(tindral::utils::motion::EasingFunction)
    RT_METHOD(apply);
RT_CLASS_END()
// Every easing class's table, Linear's included.
#define TINDRAL_EASING_CLASS_TABLE(Cls)                    \
    RT_CLASS_BEGIN(Cls)                                    \
        RT_PARENT(tindral::utils::motion::EasingFunction); \
    RT_CLASS_END()
TINDRAL_EASING_CLASSES(TINDRAL_EASING_CLASS_TABLE)
#undef TINDRAL_EASING_CLASS_TABLE
RT_CLASS_BEGIN(tindral::utils::motion::Easing)
#define TINDRAL_EASING_ENTRY(Cls, name) RT_STATIC(name);
    TINDRAL_EASING_TABLE(TINDRAL_EASING_ENTRY)
#undef TINDRAL_EASING_ENTRY
RT_CLASS_END()
