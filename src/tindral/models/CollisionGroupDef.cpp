/*
 * Exposes the group pair by name, with a two-integer constructor.
 */
#include "tindral/models/CollisionGroupDef.h"

#include "runtime/ClassBuilder.h"

RT_CLASS_BEGIN(tindral::models::CollisionGroupDef)
    RT_FIELD(group1);
    RT_FIELD(group2);
    RT_CONSTRUCTOR(rt::Int, rt::Int);
RT_CLASS_END()
