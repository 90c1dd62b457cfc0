#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tindral/models/Actor.h"

namespace tindral::models {

// An invisible sensor area: it keeps the set of actors inside it and, once per logic step, calls its enter
// listeners for every actor that came in since the last step (the latest first), then its exit listeners, then
// its mouse listeners. With physics it is a body of sensor fixtures whose contacts feed addActor and
// removeActor; without, a rectangle whose mask the actors' simple movement meets.
class Region : public Actor {
public:
    RT_CLASS()

    using Shapes = std::vector<std::shared_ptr<b2Shape>>;
    using ActorList = rt::Array<std::shared_ptr<Actor>>;

    static constexpr rt::Int UNSET_ID = -1;
    static constexpr rt::Int REGION_GROUP = -2;

    // shapes: Box2D shapes in physics units (may be empty without physics); simpleBounds: the rectangle used
    // without physics (may be null with physics). With physics, a non-polygon among a polygon region's shapes
    // is skipped with a trace.
    Region(const std::shared_ptr<Engine>& engine, rt::Float x, rt::Float y, const Shapes& shapes,
           std::shared_ptr<platform::Rectangle> simpleBounds);
    explicit Region(rt::EmptyInit) : Actor(rt::EmptyInit{}) {}

    // Records that an actor is inside; an actor that left and comes back within one step cancels its exit.
    void addActor(const std::shared_ptr<Actor>& actor);
    // Records that an actor left; nothing for one that is not inside.
    void removeActor(const std::shared_ptr<Actor>& actor);
    bool containsActor(const std::shared_ptr<Actor>& actor) const;
    const std::shared_ptr<rt::IntMap<rt::Int>>& getContainedActors() const { return containedActors; }

    // The size in pixels; the top-left corner stays where it is. Without a body nothing changes.
    void setRegionSize(rt::Float width, rt::Float height);
    void setRegionDiameter(rt::Float diameter) { setRegionSize(diameter, diameter); }
    void resetSize() { setRegionSize(originalWidth, originalHeight); }

    void innerUpdate(rt::Float elapsed, bool hudCheck) override;
    void follow(const std::shared_ptr<Actor>& actor) override;
    rt::Float getWidth() override { return regionWidth; }
    rt::Float getHeight() override { return regionHeight; }
    // Left and top edges inclusive, right and bottom exclusive; no rotation.
    bool isMouseOver() override;
    // Places the top-left corner.
    void setLocation(rt::Float x, rt::Float y) override;

    // Lets go of the actors and listeners it holds (the region's part of the actor's destroy).
    void releaseMembers();

    bool isCircle = false;
    std::shared_ptr<rt::IntMap<rt::Int>> containedActors;
    std::shared_ptr<b2Shape> copy;
    std::shared_ptr<platform::Rectangle> simpleBounds;
    rt::Float regionWidth = 0;
    rt::Float regionHeight = 0;
    rt::Float originalWidth = 0;
    rt::Float originalHeight = 0;
    std::shared_ptr<ListenerList> whenActorEntersListeners;
    std::shared_ptr<ListenerList> whenActorExitsListeners;
    std::shared_ptr<ActorList> justAdded;
    std::shared_ptr<ActorList> justRemoved;

private:
    void queueExit(const std::shared_ptr<Actor>& actor);
    void dispatchMouse();
    // Which actor object each contained ID stood for, so that one that vanished (or an ID reused by another
    // actor) is not taken for one inside.
    std::unordered_map<rt::Int, std::weak_ptr<Actor>> members_;
};

}  // namespace tindral::models
