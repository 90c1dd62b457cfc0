#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/Script.h"
#include "tindral/utils/motion/EasingFunction.h"
#include "tindral/utils/motion/TweenFloat.h"

RT_CLASS_BEGIN(tindral::behavior::Script, "com.tindral.behavior.Script")
    // Instance fields.
    RT_PROPERTY(wrapper);
    RT_FIELD(propertyChangeListeners);
    table.field("equalityPairs", &Self::equalityPairs);
    RT_FIELD(checkProperties);
    RT_FIELD(nameMap);
    RT_FIELD(attributeTweens);
    RT_FIELD(scriptInit);
    // Instance operations.
    RT_METHOD(toInternalName);
    RT_METHOD(forwardMessage);
    RT_METHOD(clearListeners);
    RT_METHOD(init);
    RT_METHOD(addPropertyChangeListener);
    RT_METHOD(propertyChanged);
    RT_METHOD(disableThisBehavior);
    RT_METHOD(tweenNumber);
    RT_METHOD(abortTweenNumber);
    RT_METHOD(pauseTweens);
    RT_METHOD(unpauseTweens);
    // Statics, then each area's.
    TINDRAL_SCRIPT_STATICS(RT_STATIC_ENTRY)
#define TINDRAL_SCRIPT_AREA_ENTRIES(Area) Area::addStatics(table);
    TINDRAL_SCRIPT_AREAS(TINDRAL_SCRIPT_AREA_ENTRIES)
#undef TINDRAL_SCRIPT_AREA_ENTRIES
RT_CLASS_END()
