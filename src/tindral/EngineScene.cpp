// Changing scenes: switching under a leaving and an entering transition, tearing the old scene down and
// building the new one in a fixed order (layers and terrain, regions, terrain regions, actors, camera, joints,
// deferred actors, then the behaviours).
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/Attribute.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/debug/Stats.h"
#include "tindral/event/NativeListener.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/GroupDef.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Sound.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

template <class T, class... A>
std::shared_ptr<T> fresh(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

using Transition = graphics::transitions::Transition;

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
    loadedAtlases = loadedAtlases ? loadedAtlases : fresh<rt::IntMap<rt::Int>>();
    atlasesToLoad = atlasesToLoad ? atlasesToLoad : fresh<rt::IntMap<rt::Int>>();
    atlasesToUnload = atlasesToUnload ? atlasesToUnload : fresh<rt::IntMap<rt::Int>>();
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

// ---- switching

bool Engine::isTransitioning() const { return (enter && enter->isActive()) || (leave && leave->isActive()); }

bool Engine::isTransitioningOut() const { return leave && leave->isActive(); }

void Engine::switchScene(rt::Int sceneID, TransitionPtr leaving, TransitionPtr entering) {
    if (isTransitioning()) return;
    rt::trace(HERE.at(0, "switchScene"), "Switching to scene " + rt::intToString(sceneID));
    if (leaving && leaving->isComplete()) leaving->reset();
    if (!leaving || leaving->duration == 0) leaving = std::make_shared<Transition>(0);
    // An entering transition used before is reset too, so that it runs (and its leaving partner is cleaned
    // up) on every switch.
    if (entering && entering->isComplete() && entering->duration != 0) entering->reset();
    if (!entering || entering->duration == 0) entering = std::make_shared<Transition>(1);
    leave = leaving;
    enter = entering;
    if (!leave->isComplete()) leave->start();
    sceneToEnter = sceneID;
}

void Engine::enterScene() {
    if (enter && !enter->isComplete()) enter->start();
    if (leave) leave->cleanup();
    leave = nullptr;
    sceneInitialized = false;
    cleanup();
    loadScene(sceneToEnter);
    sceneInitialized = true;
}

// ---- loading

void Engine::loadScene(rt::Int sceneID) {
    collisionPairs = rt::IntHashMap<std::shared_ptr<rt::IntMap<bool>>>::make(32);
    paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
    tasks = fresh<rt::Array<std::shared_ptr<behavior::TimedTask>>>();

    auto model = models::GameModel::get();
    auto found = model->scenes && sceneID != -1 ? model->scenes->get(sceneID) : nullptr;
    if (!found && model->scenes) found = model->scenes->get(Config::initSceneID);
    // A scene that cannot be loaded ends the game with a report rather than leaving it frozen: a value that is
    // not a text travels past every listener dispatch to the program's fatal-error path.
    if (!found) throw rt::ValueError(rt::Dynamic("Could not load scene: " + rt::intToString(sceneID)));
    try {
        found->load();
    } catch (const rt::TextError& e) {
        throw rt::ValueError(rt::Dynamic("Could not load scene " + rt::intToString(found->ID) + ": " + e.text));
    }
    scene = found;

    // Atlases: what the scene keeps, what scripts asked for, less what they asked to drop.
    if (!loadedAtlases) loadedAtlases = fresh<rt::IntMap<rt::Int>>();
    if (!atlasesToLoad) atlasesToLoad = fresh<rt::IntMap<rt::Int>>();
    if (!atlasesToUnload) atlasesToUnload = fresh<rt::IntMap<rt::Int>>();
    rt::IntMap<rt::Int> keep;
    for (rt::Int id : loadedAtlases->keys()) {
        auto atlas = model->atlases ? model->atlases->get(id) : nullptr;
        if (scene->retainsAtlases || (atlas && atlas->allScenes)) keep.set(id, id);
    }
    if (!scene->retainsAtlases && scene->atlases) {
        for (rt::Int id : *scene->atlases) keep.set(id, id);
    }
    for (rt::Int id : atlasesToLoad->keys()) keep.set(id, id);
    for (rt::Int id : atlasesToUnload->keys()) keep.remove(id);
    auto data = Data::get();
    for (rt::Int id : loadedAtlases->keys()) {
        if (keep.exists(id)) continue;
        data->unloadAtlas(id);
        loadedAtlases->remove(id);
    }
    for (rt::Int id : keep.keys()) {
        if (loadedAtlases->exists(id)) continue;
        data->loadAtlas(id);
        loadedAtlases->set(id, id);
    }
    atlasesToLoad = fresh<rt::IntMap<rt::Int>>();
    atlasesToUnload = fresh<rt::IntMap<rt::Int>>();

    sceneWidth = scene->sceneWidth;
    sceneHeight = scene->sceneHeight;
    // The scene's size in physics units (answered by getPhysicalWidth and getPhysicalHeight).
    physicalWidth = toPhysicalUnits(sceneWidth);
    physicalHeight = toPhysicalUnits(sceneHeight);

    createSceneContainers();
    for (const auto& def : model->groups ? *model->groups : rt::Array<std::shared_ptr<models::GroupDef>>()) {
        if (!def) continue;
        auto group = std::make_shared<models::actor::Group>(def->ID, def->name);
        groups->set(def->ID, group);
        reverseGroups->set(def->name, group);
    }
    auto regionsGroup = std::make_shared<models::actor::Group>(-2, "Regions");
    groups->set(-2, regionsGroup);
    reverseGroups->set("Regions", regionsGroup);
    nextID = 0;

    if (!NO_PHYSICS) initPhysics();
    gravityX = scene->gravityX;
    gravityY = scene->gravityY;

    loadTerrain();
    loadRegions();
    loadTerrainRegions();
    loadActors();
    loadCamera();
    loadJoints();
    loadDeferredActors();
    initBehaviors(behaviors, scene->behaviorValues, rt::toDynamic(shared_from_this()),
                  std::static_pointer_cast<Engine>(shared_from_this()), true);
    initActorScripts();
}

void Engine::initPhysics() {
    world = std::make_shared<physics::B2World>(b2Vec2(static_cast<float>(scene->gravityX),
                                                      static_cast<float>(scene->gravityY)));
    world->get().SetAllowSleeping(false);
    world->get().SetWarmStarting(true);
    world->get().SetContinuousPhysics(false);
    b2AABB bounds;
    bounds.lowerBound.Set(0, 0);
    bounds.upperBound.Set(static_cast<float>(screenWidth / physicsScale), static_cast<float>(screenHeight / physicsScale));
    world->setScreenBounds(bounds);
}

void Engine::loadTerrain() { initLayers(); }

void Engine::loadRegions() {}

void Engine::loadTerrainRegions() {}

void Engine::loadActors() {}

void Engine::loadCamera() { cameraX = cameraY = 0; }

void Engine::loadJoints() {}

void Engine::loadDeferredActors() {
    actorsToCreateInNextScene = fresh<rt::Array<std::shared_ptr<models::scene::DeferredActor>>>();
}

void Engine::initActorScripts() { actorsToCreate = nullptr; }

void Engine::initBehaviors(const std::shared_ptr<behavior::BehaviorManager>& manager,
                           const std::shared_ptr<rt::StringMap<std::shared_ptr<behavior::BehaviorInstance>>>& values,
                           const rt::Dynamic& parent, const std::shared_ptr<Engine>& game, bool) {
    if (!values || !manager) return;
    auto data = Data::get();
    for (const auto& key : values->keys()) {
        auto instance = values->get(key);
        if (!instance || !instance->enabled) continue;
        auto templ = data->behaviors->get(instance->behaviorID).as<behavior::Behavior>();
        if (!templ) {
            rt::trace(HERE.at(0, "initBehaviors"),
                      "Non-Existent Behavior ID (Init): " + rt::intToString(instance->behaviorID));
            continue;
        }
        auto attributes = std::make_shared<behavior::Behavior::Attributes>();
        if (templ->isEvent && templ->attributes) {
            for (const auto& name : templ->attributes->keys()) {
                auto a = templ->attributes->get(name);
                if (!a || (a->type != "list" && a->type != "map")) continue;
                const rt::Dynamic empty = a->type == "list" ? rt::toDynamic(std::make_shared<rt::DynamicArray>())
                                                            : rt::toDynamic(std::make_shared<rt::StringMap<rt::Dynamic>>());
                attributes->set(name, std::make_shared<behavior::Attribute>(a->ID, a->fieldName, a->fullName, empty,
                                                                            a->type, rt::Dynamic(), a->hidden));
            }
        }
        if (instance->values && templ->attributes) {
            for (const auto& name : instance->values->keys()) {
                auto a = templ->attributes->get(name);
                if (!a) continue;
                attributes->set(name, std::make_shared<behavior::Attribute>(a->ID, a->fieldName, a->fullName,
                                                                            instance->values->get(name), a->type,
                                                                            rt::Dynamic(), a->hidden));
            }
        }
        manager->add(std::make_shared<behavior::Behavior>(parent, game, templ->ID, templ->name, templ->classname,
                                                          true, false, attributes, templ->type, templ->isEvent));
    }
}

// ---- clean-up

void Engine::cleanup() {
    if (interactiveLayers) {
        for (const auto& layer : *interactiveLayers) layer->clear();
    }
    if (hudLayer) hudLayer->clear();
    if (master) master->removeChildren();
    if (behaviors) behaviors->destroy();
    camera = nullptr;
    world = nullptr;
    if (scene) scene->unload();
    scene = nullptr;
    createSceneContainers();
    layers = nullptr;
    layersByName = nullptr;
    interactiveLayers = nullptr;
    backgroundLayers = nullptr;
    layersToDraw = nullptr;
    animatedTiles = nullptr;
    topLayer = middleLayer = bottomLayer = nullptr;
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

void Engine::setStatsVisible(bool visible) {
    if (!visible && stats) {
        if (auto p = stats->parent()) p->removeChild(stats.get());
        stats = nullptr;
    }
}

}  // namespace tindral
