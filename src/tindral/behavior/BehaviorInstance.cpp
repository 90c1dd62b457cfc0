/*
 * Registers the class for use by name; its constructor takes no enabled flag, which therefore
 * starts true.
 */
#include "tindral/behavior/BehaviorInstance.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::behavior::BehaviorInstance)
    RT_FIELD(behaviorID);
    RT_FIELD(values);
    RT_FIELD(enabled);
    RT_CONSTRUCTOR(rt::Int, std::shared_ptr<tindral::behavior::BehaviorInstance::Values>);
RT_CLASS_END()
