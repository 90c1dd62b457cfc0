#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "tindral/models/ActorBase.h"

namespace tindral::physics {
class B2Body;
}
namespace tindral::models::scene {
class Layer;
}

namespace tindral::models {

// The game object: a display sprite on a layer, moved, animated and collided each logic step. This is the part
// of it that the engine's loop reads and writes; movement, drawing, physics and behaviours join it later.
class Actor : public platform::Sprite, public ActorBase {
public:
    RT_CLASS()

    using ListenerList = rt::Array<rt::Function>;

    // Added to a group ID to form the group key of the engine's listener maps.
    static constexpr rt::Int GROUP_OFFSET = 1000000;

    Actor();

    // The statics shared by every actor return to their start.
    static void resetStatics();

    rt::Int ID = 0;
    rt::Int typeID = -1;
    std::shared_ptr<scene::Layer> layer;
    bool isHUD = false;
    bool isCamera = false;
    bool destroyed = false;
    bool dying = false;
    bool paused = false;
    // 0 normal physics (a body), 1 simple collision, 2 minimal.
    rt::Int physicsMode = 0;
    bool alwaysSimulate = false;
    bool killLeaveScreen = false;
    bool updateMatrix = false;
    bool resetOrigin = false;
    bool smoothMove = false;
    rt::Float drawX = 0;
    rt::Float drawY = 0;
    rt::Float realX = 0;
    rt::Float realY = 0;
    platform::Point currOffset;
    // Observer of the body its world owns, or null.
    physics::B2Body* body = nullptr;
    bool isOnScreenCache = false;
    bool handlesCollisions = false;
    std::shared_ptr<ListenerList> whenDrawingListeners;

    // The actor's logic for one step.
    virtual void innerUpdate(rt::Float elapsed, bool hudCheck);
    // Rebuilds where the actor is drawn; a paused actor is left alone unless force is true.
    void updateDrawingMatrix(bool force = true);
    void pause();
    void unpause();
};

}  // namespace tindral::models
