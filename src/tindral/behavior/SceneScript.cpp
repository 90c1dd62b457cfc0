/*
 * Registers the class by name under Script, adding no members of its own.
 */
#include "tindral/behavior/SceneScript.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::behavior::SceneScript)
    RT_PARENT(tindral::behavior::Script);
RT_CLASS_END()
