/*
 * Makes Atlas usable by name; its constructor takes no active argument and copies allScenes.
 */
#include "tindral/models/Atlas.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::models::Atlas)
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_FIELD(allScenes);
    RT_FIELD(active);
    RT_FIELD(members);
    RT_CONSTRUCTOR(rt::Int, std::string, bool, std::shared_ptr<rt::Array<rt::Int>>);
RT_CLASS_END()
