// By-name access to Engine, second part of its table (EngineTable.cpp calls the parts in order): the operations of
// regions, terrain regions and joints.
#include <optional>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Reflect.h"
#include "tindral/Engine.h"
#include "tindral/EngineTableParts.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/debug/Stats.h"
#include "tindral/event/NativeListener.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Background.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2Joint.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/GeometryByName.h"

namespace {

using tindral::Engine;
namespace byname = tindral::utils::byname;
using Shape = std::shared_ptr<b2Shape>;

// Falls back on null alone, so a real zero survives: intOr(null, -1) gives -1, while intOr(0, -1)
// gives 0. The wrappers below take their IDs as rt::Dynamic for this reason, since a plain rt::Int
// parameter could not tell a missing ID from a number.
rt::Int intOr(const rt::Dynamic& v, rt::Int otherwise) {
    return v.isNull() ? otherwise : v.toInt();
}
// A point or direction given by name, or none.
std::optional<b2Vec2> vectorArg(const rt::Dynamic& v) {
    // Null and plain numbers hold no object, so they stop here before x and y are looked up. An
    // object always yields a vector, with both parts narrowed from rt::Float to Box2D's float.
    if (!v.objectPtr()) return std::nullopt;
    return b2Vec2(static_cast<float>(byname::number(v, "x")), static_cast<float>(byname::number(v, "y")));
}

// Box2D shapes and bodies are not runtime values: by name a shape or a body arrives as null, so a region or
// terrain made by name from a shape has none, and a joint made by name joins nothing (and gives null).
std::shared_ptr<tindral::models::Region> createRegionByName(Engine& e, rt::Float x, rt::Float y, const rt::Dynamic&,
                                                            bool offset) {
    return e.createRegion(x, y, Shape(), offset);
}
// The unnamed parameter keeps the shape's place in the argument list, so offset and groupID stay
// fourth and fifth for the caller. A null groupID becomes 1, the same default the box and circular
// entries carry in the table below.
std::shared_ptr<tindral::models::Terrain> createTerrainRegionByName(Engine& e, rt::Float x, rt::Float y,
                                                                    const rt::Dynamic&, bool offset,
                                                                    const rt::Dynamic& groupID) {
    return e.createTerrainRegion(x, y, Shape(), offset, intOr(groupID, 1));
}
std::shared_ptr<tindral::physics::B2Joint> createStickJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                  const rt::Dynamic& jointID, bool collide,
                                                                  rt::Float damping, rt::Float frequency) {
    // With a null jointID the engine receives -1; any number given, 0 included, is passed on
    // unchanged.
    return e.createStickJoint(nullptr, nullptr, intOr(jointID, -1), collide, damping, frequency);
}
// Each body is followed by its own point, so the ignored bodies sit first and fourth. No ID is
// taken here, unlike in the other joint wrappers.
std::shared_ptr<tindral::physics::B2Joint> createCustomStickJointByName(Engine& e, const rt::Dynamic&, rt::Float x1,
                                                                        rt::Float y1, const rt::Dynamic&, rt::Float x2,
                                                                        rt::Float y2) {
    return e.createCustomStickJoint(nullptr, x1, y1, nullptr, x2, y2);
}
std::shared_ptr<tindral::physics::B2Joint> createHingeJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                  const rt::Dynamic& pt, const rt::Dynamic& jointID,
                                                                  bool collide, bool limit, bool motor, rt::Float lower,
                                                                  rt::Float upper, rt::Float torque, rt::Float speed) {
    // The optional has to be a named local: the call receives a pointer into it, which is valid
    // only until this wrapper returns. Without a point the engine gets nullptr, not (0, 0), so it
    // can tell the two apart.
    const auto point = vectorArg(pt);
    return e.createHingeJoint(nullptr, nullptr, point ? &*point : nullptr, intOr(jointID, -1), collide, limit, motor,
                              lower, upper, torque, speed);
}
std::shared_ptr<tindral::physics::B2Joint> createSlidingJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                    const rt::Dynamic& dir, const rt::Dynamic& jointID,
                                                                    bool collide, bool limit, bool motor,
                                                                    rt::Float lower, rt::Float upper, rt::Float force,
                                                                    rt::Float speed) {
    // Held in a local for the same reason as the hinge's point. A dir with x 1 and y 0 arrives as
    // a pointer to b2Vec2(1, 0), and a null dir as nullptr.
    const auto direction = vectorArg(dir);
    return e.createSlidingJoint(nullptr, nullptr, direction ? &*direction : nullptr, intOr(jointID, -1), collide, limit,
                                motor, lower, upper, force, speed);
}

// The tables themselves, as the engine keeps them.
rt::Dynamic getRegions(Engine& e) {
    // Reads the engine's field directly, with no Engine method in between; the wrapper's Engine&
    // parameter stands for the instance the call is made on.
    return rt::Dynamic(e.regions);
}
rt::Dynamic getTerrainRegions(Engine& e) {
    return rt::Dynamic(e.terrainRegions);
}

}  // namespace

// The RT_METHOD entries name neither the builder nor the class, so keep the parameter name table
// and the alias Self as they are.
void tindral::addEngineRegionOperations(rt::ClassBuilder<Engine>& table) {
    using Self [[maybe_unused]] = Engine;
    // regions, terrain regions and joints
    table.method("createRegion", &createRegionByName);
    RT_METHOD(createBoxRegion);
    RT_METHOD(createCircularRegion);
    RT_METHOD(addRegion);
    RT_METHOD(removeRegion);
    RT_METHOD(getRegion);
    table.method("getRegions", &getRegions);
    RT_METHOD(nextRegionID);
    RT_METHOD(isInRegion);
    table.method("createTerrainRegion", &createTerrainRegionByName);
    // C++ default arguments are not part of a function's type, so the group default is restated
    // here. Change it together with the 1 in createTerrainRegionByName, or the ways of making a
    // terrain region will differ.
    RT_METHOD_DEFAULTS(createBoxTerrainRegion, 1);
    RT_METHOD_DEFAULTS(createCircularTerrainRegion, 1);
    RT_METHOD(addTerrainRegion);
    RT_METHOD(removeTerrainRegion);
    RT_METHOD(getTerrainRegion);
    table.method("getTerrainRegions", &getTerrainRegions);
    RT_METHOD(nextTerrainRegionID);
    table.method("createStickJoint", &createStickJointByName);
    table.method("createCustomStickJoint", &createCustomStickJointByName);
    table.method("createHingeJoint", &createHingeJointByName);
    // Callers pass arguments by position, in the wrapper's order. Swapping neighbours of one type,
    // such as lower and upper or limit and motor, would still compile but change what existing
    // calls mean.
    table.method("createSlidingJoint", &createSlidingJointByName);
    RT_METHOD(addJoint);
    RT_METHOD(getJoint);
    RT_METHOD(destroyJoint);
    RT_METHOD(nextJointID);
    RT_METHOD(enableGlobalSleeping);
    RT_METHOD(disableGlobalSleeping);
}
