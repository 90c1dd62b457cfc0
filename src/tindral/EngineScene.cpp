// Changing scenes: switching under a leaving and an entering transition, tearing the old scene down and
// building the new one in a fixed order (layers and terrain, regions, terrain regions, actors, camera, joints,
// deferred actors, then the behaviours).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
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
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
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
#include "tindral/models/scene/ActorInstance.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/JointDef.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/RegionDef.h"
#include "tindral/models/scene/TerrainDef.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/Wireframe.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2Joint.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral {

namespace {

// Replaces one scene by another in two stages. switchScene only records the target and the two
// transitions; the frame loop calls enterScene once the leaving transition is complete, and that
// runs cleanup and then loadScene. Both stages work on the engine's shared tables, so the old
// scene must be torn down completely before the new one fills them. While loading, actors are
// first created and collected, and their scripts start only at the very end, when the rest of the
// scene can be found.
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

// Lets the container type be named once where a member is filled.
template <class T, class... A>
std::shared_ptr<T> fresh(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

using Transition = graphics::transitions::Transition;

}  // namespace

// Runs twice per scene change: at the end of cleanup, to drop what the old scene's tables held,
// and in loadScene, which also needs the layer tables that cleanup sets to null afterwards.
void Engine::createSceneContainers() {
    using ListenerMapInt = rt::IntMap<std::shared_ptr<ListenerList>>;
    allActors = rt::IntHashMap<ActorPtr>::make(256);
    tasks = fresh<rt::Array<std::shared_ptr<behavior::TimedTask>>>();
    regions = rt::IntHashMap<std::shared_ptr<models::Region>>::make(32);
    terrainRegions = fresh<rt::IntMap<std::shared_ptr<models::Terrain>>>();
    joints = fresh<rt::IntMap<std::shared_ptr<physics::B2Joint>>>();
    groups = fresh<rt::IntMap<std::shared_ptr<models::actor::Group>>>();
    reverseGroups = fresh<rt::StringMap<std::shared_ptr<models::actor::Group>>>();
    actorsOfType = fresh<rt::IntMap<std::shared_ptr<ActorArray>>>();
    recycledActorsOfType = fresh<rt::IntMap<std::shared_ptr<ActorArray>>>();
    layers = rt::IntHashMap<RegularLayerPtr>::make();
    layersByName = fresh<rt::StringMap<RegularLayerPtr>>();
    interactiveLayers = fresh<rt::Array<LayerPtr>>();
    backgroundLayers = fresh<rt::Array<std::shared_ptr<models::scene::BackgroundLayer>>>();
    layersToDraw = fresh<rt::IntMap<RegularLayerPtr>>();
    // The three atlas tables outlive a scene: loadScene compares what is loaded with what the next
    // scene wants, so fresh tables here would lose that record and the scripts' requests.
    loadedAtlases = loadedAtlases ? loadedAtlases : fresh<rt::IntMap<rt::Int>>();
    atlasesToLoad = atlasesToLoad ? atlasesToLoad : fresh<rt::IntMap<rt::Int>>();
    atlasesToUnload = atlasesToUnload ? atlasesToUnload : fresh<rt::IntMap<rt::Int>>();
    behaviors = fresh<behavior::BehaviorManager>();
    collisionPairs = CollisionPairs::make(32);
    disableCollisionList = fresh<ActorArray>();
    dynamicTiles = fresh<rt::StringMap<rt::Dynamic>>();
    animatedTiles = fresh<rt::Array<std::shared_ptr<models::scene::Tile>>>();

    // New listener tables release the old scene's listeners together with whatever those hold.
    whenKeyPressedListeners = fresh<ListenerMap>();
    hasKeyPressedListeners = false;
    // Walks pointers to members so that each plain listener list is replaced the same way. A new
    // list of this kind has to be added here, or its listeners would carry over into the next
    // scene.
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

// True only for the leaving half, that is, while the old scene is still the current one.
bool Engine::isTransitioningOut() const { return leave && leave->isActive(); }

void Engine::switchScene(rt::Int sceneID, TransitionPtr leaving, TransitionPtr entering) {
    // A request made during a running transition is dropped, not queued.
    if (isTransitioning()) return;
    rt::trace(HERE.at(0, "switchScene"), "Switching to scene " + rt::intToString(sceneID));
    // A transition object may be reused; one that has already finished must be reset or it would
    // count as complete at once and the scene would change without it.
    if (leaving && leaving->isComplete()) leaving->reset();
    // A missing or zero-length transition is replaced by a plain one, so the frame loop always has
    // a leaving transition to wait for.
    if (!leaving || leaving->duration == 0) leaving = std::make_shared<Transition>(0);
    // An entering transition used before is reset too, so that it runs (and its leaving partner is cleaned
    // up) on every switch.
    if (entering && entering->isComplete() && entering->duration != 0) entering->reset();
    if (!entering || entering->duration == 0) entering = std::make_shared<Transition>(1);
    leave = leaving;
    enter = entering;
    // Nothing is loaded here. onUpdate tests leave->isComplete() in each frame and calls
    // enterScene when it holds, so the old scene keeps running until then.
    if (!leave->isComplete()) leave->start();
    // Kept as a member because enterScene runs in a later frame.
    sceneToEnter = sceneID;
}

void Engine::enterScene() {
    // The entering transition starts before the leaving one is cleaned up.
    if (enter && !enter->isComplete()) enter->start();
    if (leave) leave->cleanup();
    // With leave gone, onUpdate takes its other branch, so this method runs once per switch.
    leave = nullptr;
    // Stays false if loading throws; onUpdate then returns before any logic step or drawing.
    sceneInitialized = false;
    // Must precede loadScene: both use the same members, and cleanup would destroy the new scene's
    // objects.
    cleanup();
    loadScene(sceneToEnter);
    sceneInitialized = true;
}

// ---- loading

void Engine::loadScene(rt::Int sceneID) {
    collisionPairs = CollisionPairs::make(32);
    // With paddings of 0 the active area that update computes is exactly the camera's rectangle,
    // until something widens it again.
    paddingLeft = paddingRight = paddingTop = paddingBottom = 0;
    tasks = fresh<rt::Array<std::shared_ptr<behavior::TimedTask>>>();

    auto model = models::GameModel::get();
    // An ID of -1, or one that no scene has, falls back to the configured first scene below; only
    // when that is missing too does loading fail.
    auto found = model->scenes && sceneID != -1 ? model->scenes->get(sceneID) : nullptr;
    if (!found && model->scenes) found = model->scenes->get(Config::initSceneID);
    // A scene that cannot be loaded is traced, then ends the game with a report of the same text rather than
    // leaving it frozen: a value that is not a text travels past every listener dispatch to the program's
    // fatal-error path. A scene whose files fail to read adds the reason to the report.
    if (!found) {
        const std::string text = "Could not load scene: " + rt::intToString(sceneID);
        rt::trace(HERE.at(0, "loadScene"), text);
        throw rt::ValueError(rt::Dynamic(text));
    }
    try {
        found->load();
    } catch (const rt::TextError& e) {
        // Uses the ID of the scene actually tried, which after the fallback can differ from
        // sceneID.
        const std::string text = "Could not load scene: " + rt::intToString(found->ID);
        rt::trace(HERE.at(0, "loadScene"), text);
        throw rt::ValueError(rt::Dynamic(text + ": " + e.text));
    }
    // Set only after load() succeeded, so a failed load leaves no scene and update does nothing.
    scene = found;

    // Atlases: what the scene keeps, what scripts asked for, less what they asked to drop.
    if (!loadedAtlases) loadedAtlases = fresh<rt::IntMap<rt::Int>>();
    if (!atlasesToLoad) atlasesToLoad = fresh<rt::IntMap<rt::Int>>();
    if (!atlasesToUnload) atlasesToUnload = fresh<rt::IntMap<rt::Int>>();
    // Suppose 1, 2 and 3 are loaded, 2 is meant for all scenes, the scene lists 3 and 4 without
    // retaining, and scripts asked to load 5 and unload 3. Then keep goes from 2 to 2, 3, 4, 5 and
    // ends as 2, 4, 5: atlases 1 and 3 are unloaded, 4 and 5 loaded.
    rt::IntMap<rt::Int> keep;
    for (rt::Int id : loadedAtlases->keys()) {
        auto atlas = model->atlases ? model->atlases->get(id) : nullptr;
        if (scene->retainsAtlases || (atlas && atlas->allScenes)) keep.set(id, id);
    }
    if (!scene->retainsAtlases && scene->atlases) {
        for (rt::Int id : *scene->atlases) keep.set(id, id);
    }
    for (rt::Int id : atlasesToLoad->keys()) keep.set(id, id);
    // Applied last, so a request to unload wins over the scene's own list and over a request to
    // load.
    for (rt::Int id : atlasesToUnload->keys()) keep.remove(id);
    auto data = Data::get();
    for (rt::Int id : loadedAtlases->keys()) {
        if (keep.exists(id)) continue;
        data->unloadAtlas(id);
        loadedAtlases->remove(id);
    }
    for (rt::Int id : keep.keys()) {
        // Atlases carried over from the previous scene are not loaded a second time.
        if (loadedAtlases->exists(id)) continue;
        data->loadAtlas(id);
        loadedAtlases->set(id, id);
    }
    // Requests count for one scene change and are then forgotten.
    atlasesToLoad = fresh<rt::IntMap<rt::Int>>();
    atlasesToUnload = fresh<rt::IntMap<rt::Int>>();

    sceneWidth = scene->sceneWidth;
    sceneHeight = scene->sceneHeight;
    // The scene's size in physics units (answered by getPhysicalWidth and getPhysicalHeight).
    physicalWidth = toPhysicalUnits(sceneWidth);
    physicalHeight = toPhysicalUnits(sceneHeight);

    // Comes before the loaders below, which fill these tables, and before the groups, which would
    // be lost if the tables were replaced later.
    createSceneContainers();
    for (const auto& def : model->groups ? *model->groups : rt::Array<std::shared_ptr<models::GroupDef>>()) {
        if (!def) continue;
        auto group = std::make_shared<models::actor::Group>(def->ID, def->name);
        groups->set(def->ID, group);
        reverseGroups->set(def->name, group);
    }
    // The ID -2 must match the one addRegion and removeRegion look up, and the group must exist
    // before loadRegions runs.
    auto regionsGroup = std::make_shared<models::actor::Group>(-2, "Regions");
    groups->set(-2, regionsGroup);
    reverseGroups->set("Regions", regionsGroup);
    nextID = 0;

    // The world has to exist before terrain, regions and actors are built.
    if (!NO_PHYSICS) initPhysics();
    gravityX = scene->gravityX;
    gravityY = scene->gravityY;

    loadTerrain();
    loadRegions();
    loadTerrainRegions();
    loadActors();
    loadCamera();
    // Joints find their bodies through the actors, so they can only follow loadActors.
    loadJoints();
    loadDeferredActors();
    // The scene's own behaviours are initialised here, before the scripts of the placed actors.
    initBehaviors(behaviors, scene->behaviorValues, rt::toDynamic(shared_from_this()),
                  std::static_pointer_cast<Engine>(shared_from_this()), true);
    initActorScripts();
}

void Engine::initPhysics() {
    world = std::make_shared<physics::B2World>(b2Vec2(static_cast<float>(scene->gravityX),
                                                      static_cast<float>(scene->gravityY)));
    // With sleeping off, resting bodies go on being simulated until enableGlobalSleeping is
    // called.
    world->get().SetAllowSleeping(false);
    world->get().SetWarmStarting(true);
    // Without continuous physics Box2D looks for contacts at the positions a step ends in, not
    // along the path between them.
    world->get().SetContinuousPhysics(false);
    b2AABB bounds;
    // The camera starts at 0, 0, so the first bounds are the screen in physics units; update
    // recomputes the world's active area from the camera in every step.
    bounds.lowerBound.Set(0, 0);
    bounds.upperBound.Set(static_cast<float>(screenWidth / physicsScale), static_cast<float>(screenHeight / physicsScale));
    world->setScreenBounds(bounds);
    // Drawn only while DEBUG_DRAW is set; the frame loop asks for each drawing.
    debugDrawer = std::make_shared<physics::B2DebugDraw>(debugLayer);
    debugDrawer->SetLineThickness(3);
    debugDrawer->SetDrawScale(SCALE * 10);
    debugDrawer->SetFillAlpha(0);
    debugDrawer->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    // Box2D keeps only this raw pointer and does not own the drawer, so the debugDrawer member
    // must live as long as the world uses it.
    world->get().SetDebugDraw(debugDrawer.get());
}

void Engine::loadTerrain() {
    // Layers are needed with and without physics, so they are set up before the early return.
    initLayers();
    if (NO_PHYSICS || !scene->wireframes) return;
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    for (const auto& w : *scene->wireframes) {
        if (!w || !w->shape) continue;
        // Copies the edges into a vector of the base shape type, which is what the actor's shape
        // argument takes; the shapes themselves stay shared with the wireframe.
        std::vector<std::shared_ptr<b2Shape>> edges(w->shape->edges.begin(), w->shape->edges.end());
        // Each wireframe becomes one actor that carries all its edges. Width and height are cut to
        // whole numbers.
        auto actor = std::make_shared<models::Actor>(
            self, models::scene::ActorInstance::RUNTIME_ELEMENT_ID, 1, w->x, w->y, -1, rt::Float(rt::toInt(w->width)),
            rt::Float(rt::toInt(w->height)), nullptr, std::make_shared<models::Actor::BehaviorValues>(), nullptr,
            nullptr, false, true, false, false, models::Actor::ShapeArg(std::move(edges)));
        actor->setName("Terrain");
        actor->typeID = -1;
        // The actor exists for collisions only.
        actor->setVisible(false);
        if (auto group = groups->get(1)) group->addChild(actor);
    }
}

void Engine::loadRegions() {
    regions = rt::IntHashMap<std::shared_ptr<models::Region>>::make(32);
    if (!scene->regions) return;
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    for (rt::Int key : scene->regions->keys()) {
        auto def = scene->regions->get(key);
        if (!def) continue;
        auto region = std::make_shared<models::Region>(self, def->x, def->y, def->shapes, def->simpleBounds);
        region->setName(def->name);
        // With physics the position is the centre, while the data gives the corner: a 64 by 32
        // region at 200, 100 is moved to 232, 116.
        if (!NO_PHYSICS) region->setXY(def->x + region->regionWidth / 2, def->y + region->regionHeight / 2);
        // Set before addRegion, which then keeps the data's ID instead of numbering the region
        // itself.
        region->ID = def->ID;
        addRegion(region);
    }
}

void Engine::loadTerrainRegions() {
    terrainRegions = fresh<rt::IntMap<std::shared_ptr<models::Terrain>>>();
    if (NO_PHYSICS || !scene->terrainRegions) return;
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    for (rt::Int key : scene->terrainRegions->keys()) {
        auto def = scene->terrainRegions->get(key);
        if (!def) continue;
        auto terrain = std::make_shared<models::Terrain>(self, def->x, def->y, def->shapes, def->groupID, def->fillColor);
        terrain->setName(def->name);
        // The data of terrain regions is in physics units, unlike that of regions, so it is scaled
        // to pixels before half the size is added: x = 5 at a physicsScale of 10 with a width of
        // 40 gives 70.
        terrain->setXCenter(def->x * physicsScale + terrain->regionWidth / 2);
        terrain->setYCenter(def->y * physicsScale + terrain->regionHeight / 2);
        terrain->ID = def->ID;
        addTerrainRegion(terrain);
    }
}

void Engine::loadActors() {
    // Collects the placed actors so that initActorScripts can start them later.
    actorsToCreate = fresh<ActorArray>();
    if (!scene->actors) return;
    for (rt::Int key : scene->actors->keys()) {
        // An instance without an actor type is left out, and joints that name it are then left out
        // as well.
        if (auto instance = scene->actors->get(key); instance && instance->actorType) {
            actorsToCreate->push(createActor(instance));
        }
    }
    // Each layer's stacking order follows the instances' orderInLayer; orders that are not a permutation of
    // 0 ... n - 1 are sorted as well as they go (equal or missing ones keep their creation order).
    for (const auto& layer : *interactiveLayers) {
        auto& box = *layer->actorContainer;
        std::vector<std::pair<rt::Int, ActorPtr>> order;
        for (rt::Int j = 0, n = box.numChildren(); j < n; ++j) {
            // Children that are not actors take no part in the sort and end up above the sorted
            // ones.
            auto actor = std::dynamic_pointer_cast<models::Actor>(box.getChildAt(j));
            if (!actor) continue;
            auto instance = scene->actors->get(actor->ID);
            // An actor with no instance in the scene data uses its present index as its order.
            order.emplace_back(instance ? instance->orderInLayer : j, actor);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Filling the indexes from 0 upwards never disturbs those already set. Children A, B, C
        // with orders 2, 0, 1 become B, A, C after the first move and B, C, A after the second.
        for (rt::Int j = 0; j < rt::Int(order.size()); ++j) box.setChildIndex(order[j].second, j);
    }
}

void Engine::loadCamera() {
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    // The camera is an actor with an ID of -1, held by its own member, and cleanup destroys it by
    // itself.
    camera = std::make_shared<models::Actor>(self, -1, 2, 0, 0, -1, 2, 2, nullptr, nullptr, nullptr, nullptr, true,
                                             false, true, false, models::Actor::ShapeArg{}, true, false);
    camera->setName("Camera");
    camera->isCamera = true;
    // Without this the new scene would start scrolled to where the old one ended.
    cameraX = cameraY = 0;
}

void Engine::loadJoints() {
    if (NO_PHYSICS || !scene->joints) return;
    using models::scene::JointDef;
    for (rt::Int key : scene->joints->keys()) {
        auto def = scene->joints->get(key);
        if (!def) continue;
        auto a1 = getActor(def->actor1);
        physics::B2Body* one = a1 ? a1->body : nullptr;
        physics::B2Body* two = nullptr;
        // An actor2 of -1 means the joint has no second actor: two stays null and the create
        // methods use the ground.
        if (def->actor2 != -1) {
            auto a2 = getActor(def->actor2);
            two = a2 ? a2->body : nullptr;
            // A second actor that is named but has no body must not look like that case, or the
            // joint would be tied to the ground; clearing one makes the check below skip it.
            if (!two) one = nullptr;
        }
        // A joint naming an actor without a body is left out.
        if (!one) continue;
        if (def->type == JointDef::STICK) {
            // The data's damping and frequency are not passed: a scene's stick is rigid.
            createStickJoint(one, two, def->ID, def->collideConnected);
        } else if (def->type == JointDef::HINGE) {
            b2Vec2 anchor = one->get()->GetLocalCenter();
            // createHingeJoint expects a given point in pixels and converts it back, so the centre
            // is scaled up first: 0.5 at a physicsScale of 10 is passed as 5.
            anchor *= static_cast<float>(physicsScale);
            // The motor speed is passed with its sign reversed; the limits are not.
            createHingeJoint(one, two, &anchor, def->ID, def->collideConnected, def->enableLimit,
                                     def->enableMotor, def->lowerAngle, def->upperAngle, def->maxMotorTorque,
                                     -def->motorSpeed);
        } else if (def->type == JointDef::SLIDING) {
            // Translations and speed go in as pixels, since createSlidingJoint does the
            // conversion. A joint of a type not listed here creates nothing.
            createSlidingJoint(one, two, &def->localAxisA, def->ID, def->collideConnected, def->enableLimit,
                                       def->enableMotor, def->lowerTranslation, def->upperTranslation,
                                       def->maxMotorForce, def->motorSpeed);
        }
    }
}

void Engine::loadDeferredActors() {
    auto deferred = actorsToCreateInNextScene;
    // The list is swapped for an empty one before the loop, so actors deferred while these are
    // being created wait for the scene after this one.
    actorsToCreateInNextScene = fresh<rt::Array<std::shared_ptr<models::scene::DeferredActor>>>();
    if (!deferred) return;
    for (const auto& d : *deferred) {
        if (!d) continue;
        // After the loop, scripts see the last deferred actor as the one created most recently.
        behavior::Script::lastCreatedActor = createActorOfType(d->type, d->x, d->y, d->layer);
    }
}

// Kept apart from loadActors so that a script can look up other placed actors, regions and joints
// from its first call.
void Engine::initActorScripts() {
    if (actorsToCreate) {
        for (const auto& actor : *actorsToCreate) {
            if (actor) actor->initScripts();
        }
    }
    // Only actors placed by the scene pass through this list, and it is used once per load.
    actorsToCreate = nullptr;
}

// Turns stored behaviour instances into running ones: each enabled instance is matched with its
// template, gets its own attributes and is added to the manager in the order of the values.
void Engine::initBehaviors(const std::shared_ptr<behavior::BehaviorManager>& manager,
                           const std::shared_ptr<rt::OrderedMap<std::shared_ptr<behavior::BehaviorInstance>>>& values,
                           const rt::Dynamic& parent, const std::shared_ptr<Engine>& game, bool initialize) {
    if (!values || !manager) return;
    auto data = Data::get();
    for (const auto& key : values->keys()) {
        auto instance = values->get(key);
        if (!instance || !instance->enabled) continue;
        auto templ = data->behaviors->get(instance->behaviorID).as<behavior::Behavior>();
        // An unknown ID is traced and skipped, so the remaining behaviours still load.
        if (!templ) {
            rt::trace(HERE.at(0, "initBehaviors"),
                      "Non-Existent Behavior ID (Init): " + rt::intToString(instance->behaviorID));
            continue;
        }
        auto attributes = std::make_shared<behavior::Behavior::Attributes>();
        // Events start with an empty list or map for each attribute of that type, so their code
        // finds a container even where the instance stores no value. An attribute of another type
        // without a stored value gets no entry at all.
        if (templ->isEvent && templ->attributes) {
            for (const auto& name : templ->attributes->keys()) {
                auto a = templ->attributes->get(name);
                if (!a || (a->type != "list" && a->type != "map")) continue;
                // Made anew for each instance; a container taken from the template would be shared
                // by all of them.
                const rt::Dynamic empty = a->type == "list" ? rt::toDynamic(std::make_shared<rt::DynamicArray>())
                                                            : rt::toDynamic(std::make_shared<rt::StringMap<rt::Dynamic>>());
                attributes->set(name, std::make_shared<behavior::Attribute>(a->ID, a->fieldName, a->fullName, empty,
                                                                            a->type, rt::Dynamic(), a->hidden));
            }
        }
        // Runs after the empty containers are in place, so a stored value replaces the empty one
        // of the same name.
        if (instance->values && templ->attributes) {
            for (const auto& name : instance->values->keys()) {
                auto a = templ->attributes->get(name);
                // A stored value whose attribute the template no longer has is dropped.
                if (!a) continue;
                attributes->set(name, std::make_shared<behavior::Attribute>(a->ID, a->fieldName, a->fullName,
                                                                            instance->values->get(name), a->type,
                                                                            rt::Dynamic(), a->hidden));
            }
        }
        manager->add(std::make_shared<behavior::Behavior>(parent, game, templ->ID, templ->name, templ->classname,
                                                          true, false, attributes, templ->type, templ->isEvent));
    }
    // Passing false leaves the behaviours added but not started, and the caller must start them
    // through the manager.
    if (initialize) manager->initScripts();
}

// ---- clean-up

void Engine::cleanup() {
    // The order below matters: behaviours and camera first, then the physics world's contents,
    // then the actors and regions that used them, and the shared tables last.
    if (debugDrawer && debugDrawer->GetSprite()) debugDrawer->GetSprite()->graphics()->clear();
    if (interactiveLayers) {
        for (const auto& layer : *interactiveLayers) layer->clear();
    }
    if (hudLayer) hudLayer->clear();
    if (master) master->removeChildren();
    // Behaviours are destroyed while the actors and the world they refer to still exist.
    if (behaviors) behaviors->destroy();
    if (camera) camera->destroy();
    camera = nullptr;
    if (world) {
        // Every joint, then every body, goes once, here: an actor's body is taken from it first, so its own
        // destroy below does not free it again.
        if (joints) {
            for (rt::Int key : joints->keys()) {
                // The records are cleared first because the loop below frees the joints they point
                // to.
                if (auto joint = joints->get(key)) joint->joint = nullptr;
            }
        }
        b2World& w = world->get();
        while (b2Joint* j = w.GetJointList()) w.DestroyJoint(j);
        for (b2Body* b = w.GetBodyList(); b;) {
            // Read before the body is destroyed, since b is freed by then.
            b2Body* next = b->GetNext();
            if (auto* record = physics::B2Body::from(b)) {
                if (auto* owner = dynamic_cast<models::Actor*>(record->actor)) owner->body = nullptr;
                world->destroyBody(record);
            } else {
                // Bodies without a record, such as the ground made for joints, are destroyed
                // directly.
                w.DestroyBody(b);
            }
            b = next;
        }
    }
    if (actorsOfType) {
        for (rt::Int key : actorsOfType->keys()) {
            // Only the lists are emptied; the actors in them are destroyed through allActors
            // further down.
            if (auto list = actorsOfType->get(key)) list->clear();
        }
    }
    if (recycledActorsOfType) {
        for (rt::Int key : recycledActorsOfType->keys()) {
            auto list = recycledActorsOfType->get(key);
            if (!list) continue;
            for (const auto& actor : *list) {
                // The flag keeps an actor that has been destroyed already from going through
                // destroy() again.
                if (actor && !actor->destroyed) actor->destroy();
            }
            list->clear();
        }
    }
    if (allActors) {
        // Works on a copy, so a destroy() that takes its actor out of allActors cannot upset the
        // walk, and the copied pointers keep each actor alive until the loop ends.
        std::vector<ActorPtr> all;
        for (const auto& actor : allActors->values()) all.push_back(actor);
        for (const auto& actor : all) {
            if (actor) actor->destroy();
        }
        allActors->clear();
    }
    // Regions and terrain regions let go of what they hold too (listeners that hold scripts).
    if (regions) {
        // Copied for the same reason as the actors.
        std::vector<std::shared_ptr<models::Region>> all;
        for (const auto& region : regions->values()) all.push_back(region);
        for (const auto& region : all) {
            if (region) region->destroy();
        }
    }
    if (terrainRegions) {
        for (rt::Int key : terrainRegions->keys()) {
            if (auto terrain = terrainRegions->get(key)) terrain->destroy();
        }
    }
    // Displaced objects are in no table, so the loops above missed them; by now their bodies and
    // joints have gone with the world's contents.
    releaseDisplaced();
    if (scene) scene->unload();
    scene = nullptr;
    // Replaces the remaining tables, which releases the old scene's listeners, groups and joint
    // records.
    createSceneContainers();
    // Set to null after the tables were renewed: until loadScene creates them again, code that
    // tests for layers skips its work.
    layers = nullptr;
    layersByName = nullptr;
    interactiveLayers = nullptr;
    backgroundLayers = nullptr;
    layersToDraw = nullptr;
    animatedTiles = nullptr;
    topLayer = middleLayer = bottomLayer = nullptr;
    // These members of Script belong to no scene and would otherwise keep the old scene's objects
    // alive.
    behavior::Script::lastCreatedActor = nullptr;
    behavior::Script::lastCreatedJoint = nullptr;
    behavior::Script::lastCreatedRegion = nullptr;
    behavior::Script::lastCreatedTerrainRegion = nullptr;
    // The same call that ends each logic step in postUpdate, made here because the scene changes
    // outside that loop.
    Input::update();
    // Released last, so that each destroy() above could still reach the world.
    world = nullptr;
}

}  // namespace tindral
