#pragma once

#include <box2d/box2d.h>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

// A scene's joint as read from its record: the kind and parameters of a stick (distance), hinge (revolute) or
// sliding (line) joint, with the joint's ID and the instance IDs of the two joined actors (actor2 -1: the
// world's ground). Anchors are left to the engine, which takes them from the bodies.
class JointDef : public rt::Object {
public:
    static constexpr rt::Int HINGE = 1;
    static constexpr rt::Int SLIDING = 2;
    static constexpr rt::Int STICK = 3;

    rt::Int type = 0;
    rt::Int ID = -1;
    rt::Int actor1 = 0;
    rt::Int actor2 = -1;
    bool collideConnected = false;
    // stick
    rt::Float dampingRatio = 0;
    rt::Float frequencyHz = 0;
    // hinge and sliding
    bool enableLimit = false;
    bool enableMotor = false;
    rt::Float motorSpeed = 0;
    // hinge
    rt::Float lowerAngle = 0;
    rt::Float upperAngle = 0;
    rt::Float maxMotorTorque = 0;
    // sliding
    rt::Float lowerTranslation = 0;
    rt::Float upperTranslation = 0;
    rt::Float maxMotorForce = 0;
    b2Vec2 localAxisA{1, 0};
};

}  // namespace tindral::models::scene
