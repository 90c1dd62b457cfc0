/*
 * Lets the runtime reach Control's fields by name and construct one from a string.
 */
#include "tindral/Control.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::Control)
    RT_FIELD(name);
    RT_FIELD(keys);
    RT_FIELD(buttons);
    RT_FIELD(pressed);
    RT_FIELD(released);
    RT_FIELD(down);
    RT_FIELD(pressure);
    RT_CONSTRUCTOR(std::string);
RT_CLASS_END()
