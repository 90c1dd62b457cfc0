#include "tindral/behavior/Attribute.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::behavior::Attribute, "com.tindral.behavior.Attribute")
    RT_FIELD(ID);
    RT_FIELD(fieldName);
    RT_FIELD(fullName);
    RT_FIELD(type);
    RT_FIELD(value);
    RT_FIELD(realValue);
    RT_FIELD(parent);
    RT_FIELD(hidden);
    RT_CONSTRUCTOR(rt::Int, std::string, std::string, rt::Dynamic, std::string, rt::Dynamic, bool);
RT_CLASS_END()
