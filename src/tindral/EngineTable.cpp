// By-name access to Engine: every instance field in declaration order (the list in Engine.def), the operations bound
// to the instance area by area (each area's in its own order), and the statics (the text constants excepted).
#include <optional>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Reflect.h"
#include "tindral/Engine.h"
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

// A Box2D vector by name is an object with x and y: the conversions scale those two in place and give the same
// object back, as they do a vector.
rt::Dynamic scaleVector(const rt::Dynamic& v, rt::Float factor) {
    if (!v.objectPtr()) return v;
    rt::reflect::setField(v, "x", rt::Dynamic(byname::number(v, "x") * factor));
    rt::reflect::setField(v, "y", rt::Dynamic(byname::number(v, "y") * factor));
    return v;
}
rt::Dynamic vToPhysicalUnitsByName(const rt::Dynamic& v) {
    return scaleVector(v, 1 / Engine::physicsScale);
}
rt::Dynamic vToPixelUnitsByName(const rt::Dynamic& v) {
    return scaleVector(v, Engine::physicsScale);
}
rt::Int intOr(const rt::Dynamic& v, rt::Int otherwise) {
    return v.isNull() ? otherwise : v.toInt();
}
// A point or direction given by name, or none.
std::optional<b2Vec2> vectorArg(const rt::Dynamic& v) {
    if (!v.objectPtr()) return std::nullopt;
    return b2Vec2(static_cast<float>(byname::number(v, "x")), static_cast<float>(byname::number(v, "y")));
}

// Box2D shapes and bodies are not runtime values: by name a shape or a body arrives as null, so a region or
// terrain made by name from a shape has none, and a joint made by name joins nothing (and gives null).
std::shared_ptr<tindral::models::Region> createRegionByName(Engine& e, rt::Float x, rt::Float y, const rt::Dynamic&,
                                                            bool offset) {
    return e.createRegion(x, y, Shape(), offset);
}
std::shared_ptr<tindral::models::Terrain> createTerrainRegionByName(Engine& e, rt::Float x, rt::Float y,
                                                                    const rt::Dynamic&, bool offset,
                                                                    const rt::Dynamic& groupID) {
    return e.createTerrainRegion(x, y, Shape(), offset, intOr(groupID, 1));
}
std::shared_ptr<tindral::physics::B2Joint> createStickJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                  const rt::Dynamic& jointID, bool collide,
                                                                  rt::Float damping, rt::Float frequency) {
    return e.createStickJoint(nullptr, nullptr, intOr(jointID, -1), collide, damping, frequency);
}
std::shared_ptr<tindral::physics::B2Joint> createCustomStickJointByName(Engine& e, const rt::Dynamic&, rt::Float x1,
                                                                        rt::Float y1, const rt::Dynamic&, rt::Float x2,
                                                                        rt::Float y2) {
    return e.createCustomStickJoint(nullptr, x1, y1, nullptr, x2, y2);
}
std::shared_ptr<tindral::physics::B2Joint> createHingeJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                  const rt::Dynamic& pt, const rt::Dynamic& jointID,
                                                                  bool collide, bool limit, bool motor, rt::Float lower,
                                                                  rt::Float upper, rt::Float torque, rt::Float speed) {
    const auto point = vectorArg(pt);
    return e.createHingeJoint(nullptr, nullptr, point ? &*point : nullptr, intOr(jointID, -1), collide, limit, motor,
                              lower, upper, torque, speed);
}
std::shared_ptr<tindral::physics::B2Joint> createSlidingJointByName(Engine& e, const rt::Dynamic&, const rt::Dynamic&,
                                                                    const rt::Dynamic& dir, const rt::Dynamic& jointID,
                                                                    bool collide, bool limit, bool motor,
                                                                    rt::Float lower, rt::Float upper, rt::Float force,
                                                                    rt::Float speed) {
    const auto direction = vectorArg(dir);
    return e.createSlidingJoint(nullptr, nullptr, direction ? &*direction : nullptr, intOr(jointID, -1), collide, limit,
                                motor, lower, upper, force, speed);
}

// The tables themselves, as the engine keeps them.
rt::Dynamic getRegions(Engine& e) {
    return rt::Dynamic(e.regions);
}
rt::Dynamic getTerrainRegions(Engine& e) {
    return rt::Dynamic(e.terrainRegions);
}
// The engine's own lists, as the engine keeps them.
std::shared_ptr<Engine::ActorArray> getRecycledActorsOfTypeByName(Engine& e, const Engine::ActorTypePtr& type) {
    return std::const_pointer_cast<Engine::ActorArray>(e.getRecycledActorsOfType(type));
}
std::shared_ptr<Engine::ActorArray> getActorsOfTypeByName(Engine& e, const Engine::ActorTypePtr& type) {
    return std::const_pointer_cast<Engine::ActorArray>(e.getActorsOfType(type));
}
// A background is any object that draws one; anything else draws nothing.
void setColorBackgroundByName(Engine& e, const rt::Dynamic& background) {
    auto object = background.as<rt::Object>();
    e.setColorBackground(std::dynamic_pointer_cast<tindral::models::Background>(object));
}
// The window handlers take the event and do not read it.
void onWindowRestoreByName(Engine& e, const rt::Dynamic&) {
    e.onWindowRestore();
}
void onWindowMaximizeByName(Engine& e, const rt::Dynamic&) {
    e.onWindowMaximize();
}
void onWindowFullScreenByName(Engine& e, const rt::Dynamic&) {
    e.onWindowFullScreen();
}

}  // namespace

RT_CLASS_BEGIN(tindral::Engine)
    TINDRAL_ENGINE_FIELDS(RT_FIELD_ENTRY)
    // start, the frame loop, pause and focus
    RT_METHOD(getPhysicalWidth);
    RT_METHOD(getPhysicalHeight);
    RT_METHOD(begin);
    RT_METHOD(createChannels);
    RT_METHOD(onUpdate);
    RT_METHOD(postUpdate);
    RT_METHOD(update);
    RT_METHOD(draw);
    RT_METHOD(pause);
    RT_METHOD(unpause);
    RT_METHOD(isPaused);
    RT_METHOD(onFocus);
    RT_METHOD(onFocusLost);
    RT_METHOD(focusChanged);
    // scene switching and loading
    RT_METHOD(switchScene);
    RT_METHOD(enterScene);
    RT_METHOD(cleanup);
    RT_METHOD(loadScene);
    RT_METHOD(initPhysics);
    RT_METHOD(loadTerrain);
    RT_METHOD(loadRegions);
    RT_METHOD(loadTerrainRegions);
    RT_METHOD(loadActors);
    RT_METHOD(loadCamera);
    RT_METHOD(loadJoints);
    RT_METHOD(loadDeferredActors);
    RT_METHOD(initActorScripts);
    RT_METHOD(isTransitioning);
    RT_METHOD(isTransitioningOut);
    // layer management
    RT_METHOD(initLayers);
    RT_METHOD(insertLayer);
    RT_METHOD(removeLayer);
    RT_METHOD(refreshLayers);
    RT_METHOD(moveLayerToOrder);
    RT_METHOD(getLayer);
    RT_METHOD_DEFAULTS(getLayerById, true);
    RT_METHOD_DEFAULTS(getLayerByName, true);
    RT_METHOD(getLayerByOrder);
    RT_METHOD(getTopLayer);
    RT_METHOD(getMiddleLayer);
    RT_METHOD(getBottomLayer);
    RT_METHOD(getNextLayerID);
    RT_METHOD(getNumberOfLayers);
    RT_METHOD(getNumberOfActorsWithinLayer);
    RT_METHOD(getOrderOfLayer);
    RT_METHOD(moveActorToLayer);
    RT_METHOD(removeActorFromLayer);
    RT_METHOD(bringToFront);
    RT_METHOD(sendToBack);
    RT_METHOD(bringForward);
    RT_METHOD(sendBackward);
    RT_METHOD(setLayerScrollFactor);
    RT_METHOD(setScrollFactor);
    // actor registry and per-type pool, timed tasks, the scene's behaviours by name
    RT_METHOD(createActor);
    RT_METHOD(createActorOfType);
    RT_METHOD(createActorInNextScene);
    RT_METHOD(getRecycledActorOfType);
    RT_METHOD(getRecycledActorOfTypeOnLayer);
    table.method("getRecycledActorsOfType", &getRecycledActorsOfTypeByName);
    RT_METHOD(recycleActor);
    RT_METHOD(removeActor);
    RT_METHOD(optimizePool);
    RT_METHOD(getActor);
    table.method("getActorsOfType", &getActorsOfTypeByName);
    RT_METHOD(getGroup);
    RT_METHOD(getGroupByName);
    RT_METHOD(addTask);
    RT_METHOD(removeTask);
    RT_METHOD(getValue);
    RT_METHOD(setValue);
    RT_METHOD(say);
    RT_METHOD(shout);
    // collision routing
    RT_METHOD(handleCollision);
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
    table.method("createSlidingJoint", &createSlidingJointByName);
    RT_METHOD(addJoint);
    RT_METHOD(getJoint);
    RT_METHOD(destroyJoint);
    RT_METHOD(nextJointID);
    RT_METHOD(enableGlobalSleeping);
    RT_METHOD(disableGlobalSleeping);
    // camera, shake, zoom, full screen, shaders and the statistics overlay
    RT_METHOD(moveCamera);
    RT_METHOD(cameraFollow);
    RT_METHOD(setOffscreenTolerance);
    RT_METHOD(shakeScreen);
    RT_METHOD(stopShakingScreen);
    RT_METHOD_DEFAULTS(setZoom, true);
    RT_METHOD(setFullScreen);
    RT_METHOD(toggleFullScreen);
    RT_METHOD(isInFullScreen);
    RT_METHOD(onWindowResize);
    table.method("onWindowRestore", &onWindowRestoreByName);
    table.method("onWindowMaximize", &onWindowMaximizeByName);
    table.method("onWindowFullScreen", &onWindowFullScreenByName);
    RT_METHOD(onKeyDown);
    RT_METHOD(reloadScreen);
    table.method("setColorBackground", &setColorBackgroundByName);
    RT_METHOD(addShader);
    RT_METHOD(clearShaders);
    RT_METHOD(resetShaders);
    RT_METHOD(toggleShadersForHUD);
    RT_METHOD(setStatsVisible);
    // game attributes and sound channels
    RT_METHOD(getGameAttribute);
    RT_METHOD(setGameAttribute);
    RT_METHOD(restoreGameAttributes);
    RT_METHOD(soundFinished);
    // statics
    TINDRAL_ENGINE_STATICS(RT_STATIC_ENTRY)
    RT_STATIC_METHOD(resetStatics);
    RT_STATIC_METHOD(initBehaviors);
    RT_STATIC_METHOD(toPhysicalUnits);
    RT_STATIC_METHOD(toPixelUnits);
    table.staticMethod("vToPhysicalUnits", &vToPhysicalUnitsByName);
    table.staticMethod("vToPixelUnits", &vToPixelUnitsByName);
    RT_STATIC_METHOD(invokeListeners);
    RT_STATIC_METHOD(invokeListeners2);
    RT_STATIC_METHOD(invokeListeners3);
    RT_STATIC_METHOD(invokeListeners4);
    RT_STATIC_METHOD(invokeListeners5);
    RT_STATIC_METHOD(invokeListeners6);
RT_CLASS_END()
