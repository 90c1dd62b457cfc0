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
// Its operations are split by capability over ten files, and this header declares them in one section per file,
// in the same order (tools/check-header-sections keeps each declaration in the section of the file defining it):
//   Engine.cpp           construction, start, units, game attributes and sound channels
//   EngineActors.cpp     the actor registry and per-type pool
//   EngineBehaviors.cpp  the scene's behaviours by name
//   EngineCamera.cpp     camera, shake, zoom, window and full screen, shaders, the statistics overlay
//   EngineLayers.cpp     layer management
//   EngineListeners.cpp  listener dispatch and collision routing
//   EngineLoop.cpp       the frame loop, pause and focus
//   EngineRegions.cpp    regions, terrain regions and joints
//   EngineScene.cpp      scene switching, loading and clean-up
//   EngineTable.cpp      by-name access (its operations in parts, EngineTableScene.cpp and EngineTableRegions.cpp)
// The statics and the instance fields are each listed once in Engine.def.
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
    using ObjectListenerMap = rt::ObjectMap<rt::Object, std::shared_ptr<ListenerList>>;
    using SoundListenerMap = rt::ObjectMap<models::Sound, std::shared_ptr<ListenerList>>;

    static constexpr rt::Int CHANNEL_COUNT = 32;

    static inline const std::string DOODAD;
    static inline const std::string INTERNAL_SHIFT = "iSHIFT";
    static inline const std::string INTERNAL_CTRL = "iCTRL";
    static inline const std::string INTERNAL_COMMAND = "iCOMMAND";
    TINDRAL_ENGINE_STATICS(RT_STATIC_DECLARE)

    // ---- statics defined here
    static rt::Float toPhysicalUnits(rt::Float value) { return value / physicsScale; }
    static rt::Float toPixelUnits(rt::Float value) { return value * physicsScale; }

    // ---- Engine.cpp: construction, start, units, game attributes and sound channels
    static void resetStatics();
    static b2Vec2& vToPhysicalUnits(b2Vec2& v);
    static b2Vec2& vToPixelUnits(b2Vec2& v);
    // An engine with its fields at their start values and nothing subscribed: what reflection creates, and what
    // tests of a single service use. create() is the engine of the game.
    Engine();
    // The constructor of the game's engine: takes over the root sprite, subscribes to the stage's and the
    // window's events and begins at the settings' initial scene.
    static std::shared_ptr<Engine> create(const SpritePtr& root);
    void begin(rt::Int initSceneID);
    // The 32 channels, channel i with channelNum i.
    void createChannels();
    rt::Float getPhysicalWidth() { return physicalWidth; }
    rt::Float getPhysicalHeight() { return physicalHeight; }
    rt::Dynamic getGameAttribute(const std::string& name);
    void setGameAttribute(const std::string& name, const rt::Dynamic& value);
    void restoreGameAttributes();
    // A sound ended on the channel: its currentSound becomes null, then the listeners of the sound it last
    // started and those of the channel are called.
    void soundFinished(rt::Int channelNum);

private:
    void subscribe();
    void unsubscribe();

public:
    // ---- EngineActors.cpp: the actor registry and per-type pool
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
    void recycleActor(const ActorPtr& actor);
    void removeActor(const ActorPtr& actor);
    void optimizePool();
    ActorPtr getActor(rt::Int ID);
    // The engine's own list, read only: callers see later changes.
    std::shared_ptr<const ActorArray> getActorsOfType(const ActorTypePtr& type);
    // ID -1000: the group of the actor.
    std::shared_ptr<models::actor::Group> getGroup(rt::Int ID, const ActorPtr& actor = nullptr);
    std::shared_ptr<models::actor::Group> getGroupByName(const std::string& name);
    void moveActorToLayer(const ActorPtr& actor, const LayerPtr& layer);
    void removeActorFromLayer(const ActorPtr& actor, const LayerPtr& layer);

    // ---- EngineBehaviors.cpp: the scene's behaviours by name, attribute values and messages. Each goes to the
    // scene's manager in `behaviors`; without one, a read gives null and the rest do nothing.
    rt::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value);
    rt::Dynamic say(const std::string& behaviorName, const std::string& msg,
                    const std::shared_ptr<rt::DynamicArray>& args = nullptr);
    rt::Dynamic shout(const std::string& msg, const std::shared_ptr<rt::DynamicArray>& args = nullptr);

    // ---- EngineCamera.cpp: camera, shake, zoom, the window and full screen, shaders and the statistics overlay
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
    void onWindowResize(const std::shared_ptr<platform::Event>& event);
    void onWindowRestore();
    void onWindowMaximize();
    void onWindowFullScreen();
    void onKeyDown(const std::shared_ptr<platform::KeyboardEvent>& event);
    void reloadScreen();
    // Draws the background into colorLayer's graphics over the screen, in root pixels; a null one draws nothing.
    void setColorBackground(const std::shared_ptr<models::Background>& background);
    void addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass);
    void clearShaders();
    void resetShaders();
    void toggleShadersForHUD();
    void setStatsVisible(bool visible);

    // ---- EngineLayers.cpp: layer management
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
    void bringToFront(const ActorPtr& actor);
    void sendToBack(const ActorPtr& actor);
    void bringForward(const ActorPtr& actor);
    void sendBackward(const ActorPtr& actor);
    void setLayerScrollFactor(const RegularLayerPtr& layer, rt::Float amountX, const rt::Dynamic& amountY = {});
    void setScrollFactor(rt::Int layerID, rt::Float amountX, const rt::Dynamic& amountY = {});

    // ---- EngineListeners.cpp: listener dispatch and collision routing
    // The one dispatch rule: walk by index, re-reading the length before each call; after a normal return
    // move on only when the listener is still listed; a text error is traced at the dispatcher's position
    // and the walk moves on; any other error ends the walk and travels up. Each listener gets the arguments
    // followed by the list.
    static void invokeListeners(const std::shared_ptr<ListenerList>& listeners);
    static void invokeListeners2(const std::shared_ptr<ListenerList>& listeners, rt::Dynamic a);
    static void invokeListeners3(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b);
    static void invokeListeners4(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c);
    static void invokeListeners5(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d);
    static void invokeListeners6(const std::shared_ptr<ListenerList>& listeners, const rt::Dynamic& a,
                                 const rt::Dynamic& b, const rt::Dynamic& c, const rt::Dynamic& d,
                                 const rt::Dynamic& e);
    void handleCollision(const ActorPtr& actor, const std::shared_ptr<models::actor::Collision>& event);
    // Forgets the pairs routed in the last step.
    void clearCollisionPairs();

private:
    void routeCollision(rt::Int key1, rt::Int key2, const std::shared_ptr<models::actor::Collision>& record);
    std::shared_ptr<models::actor::Collision> mirrorOf(const std::shared_ptr<models::actor::Collision>& event);

public:
    // ---- EngineLoop.cpp: the frame loop, pause and focus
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

    // ---- EngineRegions.cpp: regions, terrain regions and joints; positions in pixels
    // A region, terrain region or joint filed under an ID in use takes the earlier one's place in the table; the
    // earlier one stays in the scene, no longer found by ID, until the scene is cleaned up.
    rt::Int nextRegionID();
    void addRegion(const std::shared_ptr<models::Region>& region);
    std::shared_ptr<models::Region> getRegion(rt::Int ID);
    void removeRegion(rt::Int ID);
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
    rt::Int nextTerrainRegionID();
    void addTerrainRegion(const std::shared_ptr<models::Terrain>& terrain);
    std::shared_ptr<models::Terrain> getTerrainRegion(rt::Int ID);
    void removeTerrainRegion(rt::Int ID);
    rt::Int nextJointID();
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
    // Forgets the joints of a body that is about to go (Box2D frees them with it).
    void forgetJointsOf(physics::B2Body* body);
    void enableGlobalSleeping();
    void disableGlobalSleeping();

private:
    // Files a made joint under jointID, the next free ID for -1.
    std::shared_ptr<physics::B2Joint> fileJoint(b2Joint* made, rt::Int jointID);
    // Keeps an object that a later one of the same ID took the place of (it stays in the scene, and nothing
    // else holds it), and lets all of them go at the scene's clean-up.
    void keepDisplaced(const std::shared_ptr<models::Actor>& earlier, const std::shared_ptr<models::Actor>& later);
    void releaseDisplaced();

public:
    // ---- EngineScene.cpp: scene switching and loading, and the clean-up
    using TransitionPtr = std::shared_ptr<graphics::transitions::Transition>;
    bool isTransitioning() const;
    bool isTransitioningOut() const;
    // Ignored while a transition runs; a missing or zero-length leaving transition completes at once.
    void switchScene(rt::Int sceneID, TransitionPtr leave = nullptr, TransitionPtr enter = nullptr);
    void enterScene();
    void loadScene(rt::Int sceneID);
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
    static void initBehaviors(
        const std::shared_ptr<behavior::BehaviorManager>& manager,
        const std::shared_ptr<rt::OrderedMap<std::shared_ptr<behavior::BehaviorInstance>>>& values,
        const rt::Dynamic& parent, const std::shared_ptr<Engine>& game, bool initialize);
    void cleanup();

private:
    // Creates the per-scene containers (every listener list and map among them).
    void createSceneContainers();

public:
    // ---- timed tasks of the behaviours, defined here
    void addTask(const std::shared_ptr<behavior::TimedTask>& task) {
        if (tasks) tasks->push(task);
    }
    // The first occurrence only; a task not in the list changes nothing.
    void removeTask(const std::shared_ptr<behavior::TimedTask>& task) {
        if (tasks) tasks->remove(task);
    }
    // ---- instance fields, in declaration order: the list in Engine.def
    TINDRAL_ENGINE_FIELDS(RT_FIELD_DECLARE)

private:
    // ---- private fields
    // The subscriptions create() made, so that resetStatics removes exactly them.
    struct Subscriptions;
    std::shared_ptr<Subscriptions> subscriptions;
    std::vector<std::shared_ptr<models::Actor>> displaced_;
    std::vector<std::shared_ptr<physics::B2Joint>> displacedJoints_;
    // Records made for the other side of a routed collision that no listener kept, reused by the next ones.
    std::vector<std::shared_ptr<models::actor::Collision>> spareMirrors_;
};

}  // namespace tindral
