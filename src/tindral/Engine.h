#pragma once

#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"
#include "runtime/Types.h"
#include "runtime/Statics.h"
#include "tindral/CollisionPairs.h"
#include "tindral/Engine.def"
#include "tindral/event/EventMaster.h"

namespace platform {
class Event;
class KeyboardEvent;
class Shape;
class Sprite;
class Stage;
}  // namespace platform

namespace tindral::models {
class Actor;
class Background;
class Region;
class Scene;
class Sound;
class SoundChannel;
class Terrain;
namespace actor {
class ActorType;
class Collision;
class Group;
}  // namespace actor
namespace scene {
class ActorInstance;
class BackgroundLayer;
class DeferredActor;
class Layer;
class RegularLayer;
class Tile;
}  // namespace scene
}  // namespace tindral::models

namespace tindral::physics {
class B2Body;
class B2DebugDraw;
class B2Joint;
class B2World;
}  // namespace tindral::physics
namespace tindral::graphics {
class G;
}
namespace tindral::graphics::transitions {
class Transition;
}
namespace tindral::graphics::shaders {
class PostProcess;
}
namespace tindral::behavior {
class BehaviorInstance;
class BehaviorManager;
class TimedTask;
}  // namespace tindral::behavior
namespace tindral::event {
class NativeListener;
}
namespace tindral::debug {
class Stats;
}

namespace tindral {

// The engine singleton: the registries of the running scene, the fixed 10 ms logic step and the drawing pass,
// listener dispatch and collision routing, game attributes and the 32 sound channels. One instance runs the
// game, reached through Engine::engine; it is built by Engine::create when preloading completes.
//
// Its operations are split by capability: Engine.cpp (state, start, units, attributes, channels),
// EngineLoop.cpp (frame loop, pause, focus), EngineListeners.cpp (dispatch, collision routing),
// EngineScene.cpp (the scene, actor and layer registries the loop walks), EngineTable.cpp (by-name access).
class Engine : public rt::Object {
public:
    RT_CLASS()

    using ListenerList = rt::Array<rt::Function>;
    using ListenerMap = rt::StringMap<std::shared_ptr<ListenerList>>;
    using ActorPtr = std::shared_ptr<models::Actor>;
    using ActorArray = rt::Array<ActorPtr>;
    using LayerPtr = std::shared_ptr<models::scene::Layer>;
    using RegularLayerPtr = std::shared_ptr<models::scene::RegularLayer>;
    using SpritePtr = std::shared_ptr<platform::Sprite>;

    static constexpr rt::Int CHANNEL_COUNT = 32;

    static inline const std::string DOODAD;
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline const std::string INTERNAL_COMMAND = "iCOMMAND";
    TINDRAL_ENGINE_STATICS(RT_STATIC_DECLARE)

    // ---- statics
    static void resetStatics();
    static rt::Float toPhysicalUnits(rt::Float value) { return value / physicsScale; }
    static rt::Float toPixelUnits(rt::Float value) { return value * physicsScale; }
    static b2Vec2& vToPhysicalUnits(b2Vec2& v);
    static b2Vec2& vToPixelUnits(b2Vec2& v);

    // The one dispatch rule: walk by index, re-reading the length before each call; after a normal return
    // move on only when the listener is still listed; a text error is traced at the dispatcher's position
    // and the walk moves on; any other error ends the walk and travels up. Each listener gets the arguments
    // followed by the list.
    static void invokeListeners(const std::shared_ptr<ListenerList>& listeners);
    static void invokeListeners2(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a);
    static void invokeListeners3(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b);
    static void invokeListeners4(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c);
    static void invokeListeners5(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d);
    static void invokeListeners6(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d,
                                 const rt::Dynamic& e);

    // An engine with its fields at their start values and nothing subscribed: what reflection creates, and what
    // tests of a single service use. create() is the engine of the game.
    Engine();
    // The constructor of the game's engine: takes over the root sprite, subscribes to the stage's and the
    // window's events and begins at the settings' initial scene.
    static std::shared_ptr<Engine> create(const SpritePtr& root);

    // ---- start (Engine.cpp)
    void begin(rt::Int initSceneID);
    // The 32 channels, channel i with channelNum i.
    void createChannels();
    rt::Float getPhysicalWidth() { return physicalWidth; }
    rt::Float getPhysicalHeight() { return physicalHeight; }

    // ---- game attributes and sound channels (Engine.cpp)
    rt::Dynamic getGameAttribute(const std::string& name);
    void setGameAttribute(const std::string& name, const rt::Dynamic& value);
    void restoreGameAttributes();
    // A sound ended on the channel: its currentSound becomes null, then the listeners of the sound it last
    // started and those of the channel are called.
    void soundFinished(rt::Int channelNum);

    // ---- frame loop (EngineLoop.cpp)
    void onUpdate(const std::shared_ptr<platform::Event>& event);
    void postUpdate(rt::Float currTime);
    void update(rt::Float elapsed);
    void draw();
    void pause();
    void unpause();
    bool isPaused() { return paused; }
    void onFocus(const std::shared_ptr<platform::Event>& event);
    void onFocusLost(const std::shared_ptr<platform::Event>& event);
    void focusChanged(bool lost);
    void onWindowResize(const std::shared_ptr<platform::Event>& event);
    void onWindowRestore();
    void onWindowMaximize();
    void onWindowFullScreen();

    // ---- collisions (EngineListeners.cpp)
    void handleCollision(const ActorPtr& actor, const std::shared_ptr<models::actor::Collision>& event);
    // Forgets the pairs routed in the last step.
    void clearCollisionPairs();

    // ---- scene, actors, layers (EngineScene.cpp; the least of them the loop needs)
    void loadScene(rt::Int sceneID);
    void enterScene();
    void cleanup();
    void removeActor(const ActorPtr& actor);
    void recycleActor(const ActorPtr& actor);

    // ---- camera, shake, zoom, full screen, shaders and the statistics overlay (EngineCamera.cpp)
    void moveCamera(rt::Float x, rt::Float y);
    // The options have no effect.
    void cameraFollow(const ActorPtr& actor, bool lockX = true, bool lockY = true);
    void setOffscreenTolerance(rt::Int top, rt::Int left, rt::Int bottom, rt::Int right);
    void shakeScreen(rt::Float intensity, rt::Float duration);
    void stopShakingScreen();
    void setZoom(rt::Float zoom, bool changeScreenSize = true);
    void setFullScreen(bool value);
    void toggleFullScreen();
    bool isInFullScreen();
    void onKeyDown(const std::shared_ptr<platform::KeyboardEvent>& event);
    void reloadScreen();
    // Draws the background into colorLayer's graphics over the screen, in root pixels; a null one draws nothing.
    void setColorBackground(const std::shared_ptr<models::Background>& background);
    void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass);
    void clearShaders();
    void resetShaders();
    void toggleShadersForHUD();
    void setStatsVisible(bool visible);

    // ---- scene switching and loading (EngineScene.cpp)
    using TransitionPtr = std::shared_ptr<graphics::transitions::Transition>;
    // Ignored while a transition runs; a missing or zero-length leaving transition completes at once.
    void switchScene(rt::Int sceneID, TransitionPtr leave = nullptr, TransitionPtr enter = nullptr);
    bool isTransitioning() const;
    bool isTransitioningOut() const;
    void initPhysics();
    void loadTerrain();
    void loadRegions();
    void loadTerrainRegions();
    void loadActors();
    void loadCamera();
    void loadJoints();
    void loadDeferredActors();
    void initActorScripts();
    // Builds the enabled behaviour instances into the manager, each from its template in the game data.
    static void initBehaviors(const std::shared_ptr<behavior::BehaviorManager>& manager,
                              const std::shared_ptr<rt::OrderedMap<std::shared_ptr<behavior::BehaviorInstance>>>& values,
                              const rt::Dynamic& parent, const std::shared_ptr<Engine>& game, bool initialize);

    // ---- layer management (EngineLayers.cpp)
    void initLayers();
    void insertLayer(const RegularLayerPtr& layer, rt::Int order);
    void removeLayer(const RegularLayerPtr& layer);
    void refreshLayers();
    void moveLayerToOrder(const RegularLayerPtr& layer, rt::Int order);
    // refType 0: by ID (ref parsed as an integer, 0 when it is none); otherwise by name.
    RegularLayerPtr getLayer(rt::Int refType, const std::string& ref);
    RegularLayerPtr getLayerById(rt::Int id, bool warn = true);
    RegularLayerPtr getLayerByName(const std::string& name, bool warn = true);
    // 0 front, 1 middle, 2 back.
    LayerPtr getLayerByOrder(rt::Int which);
    rt::Int getTopLayer() const;
    rt::Int getMiddleLayer() const;
    rt::Int getBottomLayer() const;
    rt::Int getNextLayerID() const;
    rt::Int getNumberOfLayers() const;
    rt::Int getNumberOfActorsWithinLayer(const RegularLayerPtr& layer) const;
    rt::Int getOrderOfLayer(const RegularLayerPtr& layer) const;
    void moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer);
    void removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer);
    void bringToFront(const ActorPtr& actor);
    void sendToBack(const ActorPtr& actor);
    void bringForward(const ActorPtr& actor);
    void sendBackward(const ActorPtr& actor);
    void setLayerScrollFactor(const RegularLayerPtr& layer, rt::Float amountX, const rt::Dynamic& amountY = {});
    void setScrollFactor(rt::Int layerID, rt::Float amountX, const rt::Dynamic& amountY = {});

    // ---- actor registry and per-type pool (EngineActors.cpp)
    using ActorTypePtr = std::shared_ptr<models::actor::ActorType>;
    // Registers the actor; its behaviours are left to the caller to start.
    ActorPtr createActor(const std::shared_ptr<models::scene::ActorInstance>& ai, bool offscreen = false);
    ActorPtr createActorOfType(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID);
    void createActorInNextScene(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID);
    // layerOrder: 0 front, 1 middle, 2 back.
    ActorPtr getRecycledActorOfType(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerOrder);
    ActorPtr getRecycledActorOfTypeOnLayer(const ActorTypePtr& type, rt::Float x, rt::Float y, rt::Int layerID);
    // The pool of the type (free and busy actors alike), read only; null when the type has none.
    std::shared_ptr<const ActorArray> getRecycledActorsOfType(const ActorTypePtr& type);
    void optimizePool();
    ActorPtr getActor(rt::Int ID);
    // The engine's own list, read only: callers see later changes.
    std::shared_ptr<const ActorArray> getActorsOfType(const ActorTypePtr& type);
    // ID -1000: the group of the actor.
    std::shared_ptr<models::actor::Group> getGroup(rt::Int ID, const ActorPtr& actor = nullptr);
    std::shared_ptr<models::actor::Group> getGroupByName(const std::string& name);

    // ---- regions, terrain regions and joints (EngineRegions.cpp); positions in pixels
    // A region, terrain region or joint filed under an ID in use takes the earlier one's place in the table; the
    // earlier one stays in the scene, no longer found by ID, until the scene is cleaned up.
    void addRegion(const std::shared_ptr<models::Region>& region);
    // offset: (x, y) is the top-left corner rather than the centre.
    std::shared_ptr<models::Region> createRegion(rt::Float x, rt::Float y, const std::shared_ptr<b2Shape>& shape,
                                                 bool offset = false);
    std::shared_ptr<models::Region> createBoxRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h);
    std::shared_ptr<models::Region> createCircularRegion(rt::Float x, rt::Float y, rt::Float r);
    bool isInRegion(const ActorPtr& actor, const std::shared_ptr<models::Region>& region);
    std::shared_ptr<models::Terrain> createTerrainRegion(rt::Float x, rt::Float y, const std::shared_ptr<b2Shape>& shape,
                                                         bool offset = false, rt::Int groupID = 1);
    std::shared_ptr<models::Terrain> createBoxTerrainRegion(rt::Float x, rt::Float y, rt::Float w, rt::Float h,
                                                            rt::Int groupID = 1);
    std::shared_ptr<models::Terrain> createCircularTerrainRegion(rt::Float x, rt::Float y, rt::Float r,
                                                                 rt::Int groupID = 1);
    void removeRegion(rt::Int ID);
    std::shared_ptr<models::Region> getRegion(rt::Int ID);
    rt::Int nextRegionID();
    void addTerrainRegion(const std::shared_ptr<models::Terrain>& terrain);
    void removeTerrainRegion(rt::Int ID);
    std::shared_ptr<models::Terrain> getTerrainRegion(rt::Int ID);
    rt::Int nextTerrainRegionID();
    // Each creator copies the vectors it is given.
    std::shared_ptr<physics::B2Joint> createStickJoint(physics::B2Body* one, physics::B2Body* two, rt::Int jointID = -1,
                                                       bool collide = false, rt::Float damping = 0,
                                                       rt::Float frequency = 0);
    std::shared_ptr<physics::B2Joint> createCustomStickJoint(physics::B2Body* one, rt::Float x1, rt::Float y1,
                                                             physics::B2Body* two, rt::Float x2, rt::Float y2);
    // pt in pixels, in one's frame; without it the anchor is one's local centre.
    std::shared_ptr<physics::B2Joint> createHingeJoint(physics::B2Body* one, physics::B2Body* two = nullptr,
                                                       const b2Vec2* pt = nullptr, rt::Int jointID = -1,
                                                       bool collide = false, bool limit = false, bool motor = false,
                                                       rt::Float lower = 0, rt::Float upper = 0, rt::Float torque = 0,
                                                       rt::Float speed = 0);
    // A prismatic joint along dir (default (1, 0)); limits and speed in pixels.
    std::shared_ptr<physics::B2Joint> createSlidingJoint(physics::B2Body* one, physics::B2Body* two = nullptr,
                                                         const b2Vec2* dir = nullptr, rt::Int jointID = -1,
                                                         bool collide = false, bool limit = false, bool motor = false,
                                                         rt::Float lower = 0, rt::Float upper = 0,
                                                         rt::Float force = 0, rt::Float speed = 0);
    void addJoint(const std::shared_ptr<physics::B2Joint>& joint);
    std::shared_ptr<physics::B2Joint> getJoint(rt::Int ID);
    void destroyJoint(const std::shared_ptr<physics::B2Joint>& joint);
    rt::Int nextJointID();
    void enableGlobalSleeping();
    void disableGlobalSleeping();
    // Forgets the joints of a body that is about to go (Box2D frees them with it).
    void forgetJointsOf(physics::B2Body* body);

    // ---- timed tasks (behaviours)
    void addTask(const std::shared_ptr<behavior::TimedTask>& task) {
        if (tasks) tasks->push(task);
    }
    // The first occurrence only; a task not in the list changes nothing.
    void removeTask(const std::shared_ptr<behavior::TimedTask>& task) {
        if (tasks) tasks->remove(task);
    }

    // ---- the scene's behaviours by name: attribute values and messages (EngineBehaviors.cpp). Each goes to the
    // scene's manager in `behaviors`; without one, a read gives null and the rest do nothing.
    rt::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value);
    rt::Dynamic say(const std::string& behaviorName, const std::string& msg,
                    const std::shared_ptr<rt::DynamicArray>& args = nullptr);
    rt::Dynamic shout(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args = nullptr);

    // ---- instance fields, in declaration order
    rt::Float zoomMultiplier = 0;
    bool isHUDZoomable = false;
    std::shared_ptr<physics::B2World> world;
    rt::Float gravityX = 0;
    rt::Float gravityY = 0;
    rt::Float physicalWidth = 0;
    rt::Float physicalHeight = 0;
    std::shared_ptr<graphics::transitions::Transition> leave;
    std::shared_ptr<graphics::transitions::Transition> enter;
    rt::Int sceneToEnter = 0;
    rt::Int shakeTimer = 0;
    rt::Float shakeIntensity = 0;
    bool isShaking = false;
    std::shared_ptr<models::Scene> scene;
    ActorPtr camera;
    bool sceneInitialized = false;
    std::shared_ptr<rt::Array<std::shared_ptr<models::SoundChannel>>> channels;
    std::shared_ptr<rt::Array<std::shared_ptr<behavior::TimedTask>>> tasks;
    std::shared_ptr<rt::IntHashMap<std::shared_ptr<models::Region>>> regions;
    std::shared_ptr<rt::IntMap<std::shared_ptr<models::Terrain>>> terrainRegions;
    std::shared_ptr<rt::IntMap<std::shared_ptr<physics::B2Joint>>> joints;
    // The root sprite (the program's Universal).
    SpritePtr root;
    std::shared_ptr<platform::Shape> colorLayer;
    std::shared_ptr<platform::Shape> maskLayer;
    SpritePtr master;
    LayerPtr hudLayer;
    SpritePtr transitionLayer;
    SpritePtr debugLayer;
    std::shared_ptr<graphics::G> g;
    std::shared_ptr<rt::IntMap<std::shared_ptr<models::actor::Group>>> groups;
    std::shared_ptr<rt::StringMap<std::shared_ptr<models::actor::Group>>> reverseGroups;
    std::shared_ptr<rt::IntHashMap<ActorPtr>> allActors;
    rt::Int nextID = 0;
    std::shared_ptr<rt::IntMap<std::shared_ptr<ActorArray>>> actorsOfType;
    std::shared_ptr<rt::IntMap<std::shared_ptr<ActorArray>>> recycledActorsOfType;
    std::shared_ptr<rt::Array<std::shared_ptr<models::scene::DeferredActor>>> actorsToCreateInNextScene;
    std::shared_ptr<rt::IntHashMap<RegularLayerPtr>> layers;
    std::shared_ptr<rt::StringMap<RegularLayerPtr>> layersByName;
    std::shared_ptr<rt::Array<LayerPtr>> interactiveLayers;
    std::shared_ptr<rt::Array<std::shared_ptr<models::scene::BackgroundLayer>>> backgroundLayers;
    std::shared_ptr<rt::StringMap<rt::Dynamic>> dynamicTiles;
    std::shared_ptr<rt::Array<std::shared_ptr<models::scene::Tile>>> animatedTiles;
    LayerPtr topLayer;
    LayerPtr bottomLayer;
    LayerPtr middleLayer;
    std::shared_ptr<rt::IntMap<RegularLayerPtr>> layersToDraw;
    bool tileUpdated = false;
    std::shared_ptr<rt::IntMap<rt::Int>> loadedAtlases;
    std::shared_ptr<rt::IntMap<rt::Int>> atlasesToLoad;
    std::shared_ptr<rt::IntMap<rt::Int>> atlasesToUnload;
    std::shared_ptr<ActorArray> actorsToCreate;
    std::shared_ptr<rt::StringMap<rt::Dynamic>> gameAttributes;
    std::shared_ptr<rt::StringMap<bool>> savableAttributes;
    std::shared_ptr<behavior::BehaviorManager> behaviors;
    rt::Float lastTime = 0;
    rt::Float acc = 0;
    rt::Float mx = 0;
    rt::Float my = 0;
    std::shared_ptr<CollisionPairs> collisionPairs;
    std::shared_ptr<ActorArray> disableCollisionList;
    bool keyPollOccurred = false;
    std::shared_ptr<ListenerMap> whenKeyPressedListeners;
    bool hasKeyPressedListeners = false;
    std::shared_ptr<ListenerList> whenAnyKeyPressedListeners;
    std::shared_ptr<ListenerList> whenAnyKeyReleasedListeners;
    std::shared_ptr<ListenerList> whenAnyGamepadPressedListeners;
    std::shared_ptr<ListenerList> whenAnyGamepadReleasedListeners;
    std::shared_ptr<rt::ObjectMap<rt::Object, std::shared_ptr<ListenerList>>> whenTypeGroupCreatedListeners;
    std::shared_ptr<rt::ObjectMap<rt::Object, std::shared_ptr<ListenerList>>> whenTypeGroupDiesListeners;
    std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>> typeGroupPositionListeners;
    std::shared_ptr<rt::IntMap<std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>>>> collisionListeners;
    std::shared_ptr<rt::ObjectMap<models::Sound, std::shared_ptr<ListenerList>>> soundListeners;
    std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>> channelListeners;
    std::shared_ptr<ListenerList> whenUpdatedListeners;
    std::shared_ptr<ListenerList> whenDrawingListeners;
    std::shared_ptr<ListenerList> whenMousePressedListeners;
    std::shared_ptr<ListenerList> whenMouseReleasedListeners;
    std::shared_ptr<ListenerList> whenMouseMovedListeners;
    std::shared_ptr<ListenerList> whenMouseDraggedListeners;
    std::shared_ptr<ListenerList> whenPausedListeners;
    std::shared_ptr<ListenerList> fullscreenListeners;
    std::shared_ptr<ListenerList> screenSizeListeners;
    std::shared_ptr<ListenerList> gameScaleListeners;
    std::shared_ptr<ListenerList> whenSwipedListeners;
    std::shared_ptr<ListenerList> whenMTStartListeners;
    std::shared_ptr<ListenerList> whenMTDragListeners;
    std::shared_ptr<ListenerList> whenMTEndListeners;
    std::shared_ptr<ListenerList> whenFocusChangedListeners;
    std::shared_ptr<rt::Array<std::shared_ptr<event::NativeListener>>> nativeListeners;
    std::shared_ptr<graphics::shaders::PostProcess> shader;
    SpritePtr shaderLayer;
    std::shared_ptr<rt::Array<std::shared_ptr<graphics::shaders::PostProcess>>> shaders;
    bool isFullScreen = false;
    bool ignoreResize = false;
    std::shared_ptr<debug::Stats> stats;

private:
    // The subscriptions create() made, so that resetStatics removes exactly them.
    struct Subscriptions;
    std::shared_ptr<Subscriptions> subscriptions;
    // Creates the per-scene containers (every listener list and map among them).
    void createSceneContainers();
    // Files a made joint under jointID, the next free ID for -1.
    std::shared_ptr<physics::B2Joint> fileJoint(b2Joint* made, rt::Int jointID);
    // Keeps an object that a later one of the same ID took the place of (it stays in the scene, and nothing
    // else holds it), and lets all of them go at the scene's clean-up.
    void keepDisplaced(const std::shared_ptr<models::Actor>& earlier, const std::shared_ptr<models::Actor>& later);
    void releaseDisplaced();
    std::vector<std::shared_ptr<models::Actor>> displaced_;
    std::vector<std::shared_ptr<physics::B2Joint>> displacedJoints_;
    // Records made for the other side of a routed collision that no listener kept, reused by the next ones.
    std::vector<std::shared_ptr<models::actor::Collision>> spareMirrors_;
    std::shared_ptr<models::actor::Collision> mirrorOf(const std::shared_ptr<models::actor::Collision>& event);
    void routeCollision(rt::Int key1, rt::Int key2, const std::shared_ptr<models::actor::Collision>& record);
    void subscribe();
    void unsubscribe();
};

}  // namespace tindral
