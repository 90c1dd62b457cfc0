// The scene the loop runs and the registries it walks: the least of scene loading, the actor table and the
// layers that the frame loop needs. Scene switching, layers, the actor pool and regions fill these in.
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Error.h"
#include "runtime/ValueError.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/event/NativeListener.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/physics/B2World.h"

namespace tindral {

namespace {

template <class T, class... A>
std::shared_ptr<T> fresh(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace

void Engine::createSceneContainers() {
    using ListenerMapInt = rt::IntMap<std::shared_ptr<ListenerList>>;
    allActors = rt::IntHashMap<ActorPtr>::make(256);
    tasks = fresh<rt::Array<std::shared_ptr<behavior::TimedTask>>>();
    regions = rt::IntHashMap<std::shared_ptr<models::Region>>::make(32);
    terrainRegions = fresh<rt::IntMap<std::shared_ptr<models::Terrain>>>();
    joints = fresh<rt::IntMap<std::shared_ptr<rt::Object>>>();
    groups = fresh<rt::IntMap<std::shared_ptr<models::actor::Group>>>();
    reverseGroups = fresh<rt::StringMap<std::shared_ptr<models::actor::Group>>>();
    actorsOfType = fresh<rt::IntMap<std::shared_ptr<ActorArray>>>();
    recycledActorsOfType = fresh<rt::IntMap<std::shared_ptr<ActorArray>>>();
    layers = rt::IntHashMap<RegularLayerPtr>::make();
    layersByName = fresh<rt::StringMap<RegularLayerPtr>>();
    interactiveLayers = fresh<rt::Array<LayerPtr>>();
    backgroundLayers = fresh<rt::Array<std::shared_ptr<models::scene::BackgroundLayer>>>();
    layersToDraw = fresh<rt::IntMap<RegularLayerPtr>>();
    atlasesToLoad = atlasesToLoad ? atlasesToLoad : fresh<rt::IntMap<rt::Int>>();
    atlasesToUnload = fresh<rt::IntMap<rt::Int>>();
    actorsToCreate = fresh<ActorArray>();
    behaviors = fresh<behavior::BehaviorManager>();
    collisionPairs = rt::IntHashMap<std::shared_ptr<rt::IntMap<bool>>>::make(32);
    disableCollisionList = fresh<ActorArray>();
    dynamicTiles = fresh<rt::StringMap<rt::Dynamic>>();
    animatedTiles = fresh<rt::Array<std::shared_ptr<models::scene::Tile>>>();

    whenKeyPressedListeners = fresh<ListenerMap>();
    hasKeyPressedListeners = false;
    for (auto member :
         {&Engine::whenAnyKeyPressedListeners, &Engine::whenAnyKeyReleasedListeners,
          &Engine::whenAnyGamepadPressedListeners, &Engine::whenAnyGamepadReleasedListeners,
          &Engine::whenUpdatedListeners, &Engine::whenDrawingListeners, &Engine::whenMousePressedListeners,
          &Engine::whenMouseReleasedListeners, &Engine::whenMouseMovedListeners, &Engine::whenMouseDraggedListeners,
          &Engine::whenPausedListeners, &Engine::fullscreenListeners, &Engine::screenSizeListeners,
          &Engine::gameScaleListeners, &Engine::whenSwipedListeners, &Engine::whenMTStartListeners,
          &Engine::whenMTDragListeners, &Engine::whenMTEndListeners, &Engine::whenFocusChangedListeners}) {
        this->*member = fresh<ListenerList>();
    }
    whenTypeGroupCreatedListeners = fresh<rt::ObjectMap<rt::Object, std::shared_ptr<ListenerList>>>();
    whenTypeGroupDiesListeners = fresh<rt::ObjectMap<rt::Object, std::shared_ptr<ListenerList>>>();
    typeGroupPositionListeners = fresh<ListenerMapInt>();
    collisionListeners = fresh<rt::IntMap<std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>>>>();
    soundListeners = fresh<rt::ObjectMap<models::Sound, std::shared_ptr<ListenerList>>>();
    channelListeners = fresh<ListenerMapInt>();
    nativeListeners = fresh<rt::Array<std::shared_ptr<event::NativeListener>>>();
}

void Engine::loadScene(rt::Int sceneID) {
    auto model = models::GameModel::get();
    auto found = model->scenes ? model->scenes->get(sceneID) : nullptr;
    if (!found && model->scenes) found = model->scenes->get(Config::initSceneID);
    // A scene that cannot be loaded ends the game with a report, rather than leaving it frozen: a value that
    // is not a text travels past every listener dispatch to the program's fatal-error path.
    if (!found) throw rt::ValueError(rt::Dynamic("Could not load scene " + std::to_string(sceneID)));
    try {
        found->load();
    } catch (const rt::TextError& e) {
        throw rt::ValueError(rt::Dynamic("Could not load scene " + std::to_string(sceneID) + ": " + e.text));
    }

    createSceneContainers();
    nextID = 0;
    paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
    scene = found;
    gravityX = found->gravityX;
    gravityY = found->gravityY;
    sceneWidth = found->sceneWidth;
    sceneHeight = found->sceneHeight;
    // The scene's size in physics units (answered by getPhysicalWidth and getPhysicalHeight).
    physicalWidth = toPhysicalUnits(sceneWidth);
    physicalHeight = toPhysicalUnits(sceneHeight);
    if (!NO_PHYSICS) {
        world = std::make_shared<physics::B2World>(
            b2Vec2(static_cast<float>(gravityX), static_cast<float>(gravityY)));
    }
}

void Engine::enterScene() {
    if (enter && !enter->isComplete()) enter->start();
    if (leave) leave->cleanup();
    cleanup();
    loadScene(sceneToEnter);
    leave = nullptr;
}

void Engine::cleanup() {
    if (behaviors) behaviors->destroy();
    if (allActors) {
        for (auto a : allActors->values()) {
            if (a && a->parent()) a->parent()->removeChild(a.get());
        }
    }
    world = nullptr;
    scene = nullptr;
    createSceneContainers();
    Input::update();
}

void Engine::removeActor(const ActorPtr& actor) {
    if (!actor) return;
    if (allActors) allActors->remove(actor->ID);
    if (auto p = actor->parent()) p->removeChild(actor.get());
    actor->destroyed = true;
}

void Engine::recycleActor(const ActorPtr& actor) {
    if (!actor || actor->recycled) return;
    actor->recycled = true;
    actor->isOnScreenCache = false;
}

}  // namespace tindral
