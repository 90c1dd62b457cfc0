// By-name access to Engine, first part of its table (EngineTable.cpp calls the parts in order): the operations of
// start, the frame loop, the scene, its layers and actors, timed tasks, the scene's behaviours and collision routing.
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

// The engine's own lists, as the engine keeps them.
std::shared_ptr<Engine::ActorArray> getRecycledActorsOfTypeByName(Engine& e, const Engine::ActorTypePtr& type) {
    // The cast only drops const from the pointer: no array is copied, ownership is shared with the
    // pointer the engine returned, and a null result stays null. A change made through the result
    // therefore lands in that same array.
    return std::const_pointer_cast<Engine::ActorArray>(e.getRecycledActorsOfType(type));
}
std::shared_ptr<Engine::ActorArray> getActorsOfTypeByName(Engine& e, const Engine::ActorTypePtr& type) {
    // Shares the array in the same way as above. Adding or removing entries through it runs
    // neither recycleActor nor removeActor, so a caller that only wants to look should leave it
    // unchanged.
    return std::const_pointer_cast<Engine::ActorArray>(e.getActorsOfType(type));
}

}  // namespace

// Fills the builder it is handed and keeps nothing itself. An RT_METHOD entry uses one word for
// both the Engine method and its entry, so renaming the method also changes the name that callers
// look up; a table.method entry keeps its quoted name whatever the wrapper is called.
void tindral::addEngineSceneOperations(rt::ClassBuilder<Engine>& table) {
    using Self [[maybe_unused]] = Engine;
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
    // The loading steps are separate entries, and the table puts no order or check on them. A call
    // by name to loadActors runs that method alone, so a caller using single steps must see to the
    // order itself.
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
    // A pointer to a method carries no default arguments, so the true is given again here for
    // calls that leave out the last argument. Keep it in step with the default that C++ callers
    // get, here and for getLayerByName.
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
    // Entered through the wrapper, whose result is not const, but under the engine method's plain
    // name, so callers do not see the ByName suffix. The list of active entries below,
    // getActorsOfType, is bound the same way.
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
}
