#include "tindral/models/Scene.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::models::Scene, "com.tindral.models.Scene")
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_CONSTRUCTOR(rt::Int, std::string);
RT_CLASS_END()
