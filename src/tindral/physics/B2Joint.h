#pragma once

#include <box2d/box2d.h>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::physics {

// A joint of the scene's physics world with the ID the engine files it under. The world owns the Box2D joint:
// `joint` is an observer, null once the joint is gone (destroyed by the engine, or with one of its bodies).
class B2Joint : public rt::Object {
public:
    B2Joint(b2Joint* joint, rt::Int ID) : joint(joint), ID(ID) {}

    b2Joint* joint;
    rt::Int ID;
};

}  // namespace tindral::physics
