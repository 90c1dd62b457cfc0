// The by-name table of Engine: its statics, static operations and instance members in declaration order.

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"

RT_CLASS_BEGIN(tindral::Engine, "com.tindral.Engine")
    TINDRAL_ENGINE_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(toPhysicalUnits);
    RT_STATIC_METHOD(toPixelUnits);
    RT_STATIC_METHOD(resetStatics);
    RT_METHOD(soundFinished);
RT_CLASS_END()
