/*
 * Holds a plain pair of group ids, set by the constructor or by name; a default-made pair is 0 and
 * 0.
 */
#pragma once

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models {

// Two groups whose members collide.
class CollisionGroupDef : public rt::Object {
public:
    RT_CLASS()

    CollisionGroupDef() = default;
    CollisionGroupDef(rt::Int group1, rt::Int group2) : group1(group1), group2(group2) {}

    rt::Int group1 = 0;
    rt::Int group2 = 0;
};

}  // namespace tindral::models
