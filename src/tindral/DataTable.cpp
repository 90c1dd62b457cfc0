// The by-name table of Data: the registry's fields, operations and statics in declaration order.

#include "runtime/ClassBuilder.h"
#include "tindral/Data.h"

RT_CLASS_BEGIN(tindral::Data)
    RT_FIELD(resources);
    RT_FIELD(resourceMap);
    RT_FIELD(behaviors);
    RT_FIELD(resourceLookup);
    RT_FIELD(resourceNameLookup);
    RT_FIELD(behaviorLookup);
    RT_FIELD(actorTypesLoaded);
    RT_METHOD(loadResourceFromMbs);
    RT_METHOD(loadResourceFromMbsByName);
    RT_METHOD(loadBehaviorFromMbs);
    RT_METHOD(getAllActorTypes);
    RT_METHOD(loadAtlas);
    RT_METHOD(unloadAtlas);
    RT_METHOD(reloadScaledResources);
    RT_STATIC(instance);
    RT_STATIC_METHOD(get);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
