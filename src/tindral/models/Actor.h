#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/IntHashMap.h"
#include "runtime/Map.h"
#include "runtime/OrderedMap.h"
#include "runtime/Statics.h"
#include "tindral/graphics/DrawnActor.h"
#include "tindral/models/Actor.def"
#include "tindral/models/ActorBase.h"

namespace platform {
class BitmapData;
class BitmapFilter;
class Transform;
}  // namespace platform
namespace tindral {
class Engine;
}
namespace tindral::utils::motion {
class EasingFunction;
}
namespace tindral::behavior {
class Behavior;
class BehaviorInstance;
class BehaviorManager;
}  // namespace tindral::behavior
namespace tindral::graphics {
class BitmapAnimation;
class BitmapWrapper;
class G;
}  // namespace tindral::graphics
namespace tindral::graphics::fonts {
class Label;
}
namespace tindral::physics {
class B2Body;
class B2Fixture;
class B2World;
struct B2BodyDef;
struct B2FixtureDef;
}  // namespace tindral::physics
namespace tindral::models::scene {
class Layer;
class RegularLayer;
}  // namespace tindral::models::scene
namespace tindral::models::actor {
class ActorTweenProperties;
class Group;
class Animation;
class Collision;
class Sprite;
}  // namespace tindral::models::actor
namespace tindral::models::collision {
class Hitbox;
class Mask;
class Masklist;
}  // namespace tindral::models::collision

namespace tindral::models {

// The shape argument of construction: one Box2D shape, an array of them (each a terrain fixture), a mask,
// or nothing (a box of the actor's size is made).
struct ActorShapeArg {
    ActorShapeArg() = default;
    ActorShapeArg(std::nullptr_t) {}
    ActorShapeArg(std::shared_ptr<collision::Mask> m) : mask(std::move(m)) {}
    ActorShapeArg(std::shared_ptr<b2Shape> s) {
        if (s) shapes.push_back(std::move(s));
    }
    ActorShapeArg(std::vector<std::shared_ptr<b2Shape>> list) : shapes(std::move(list)), array(true) {}
    // By name only a mask can be passed; anything else (a number included) is no shape.
    static ActorShapeArg fromDynamic(const rt::Dynamic& value);
    bool empty() const { return !mask && shapes.empty() && !array; }

    std::shared_ptr<collision::Mask> mask;
    std::vector<std::shared_ptr<b2Shape>> shapes;
    bool array = false;
};

// The game object: a display sprite that carries the simulation state of one thing in the scene (position,
// motion, animation, a Box2D body or simple-collision masks, behaviours, listener lists, screen state).
//
// This header owns the field list in declaration order (the order of the by-name field list, ActorTable.cpp).
// Operations are split by concern over these files, and declared here in one section per file, in this order
// (tools/check-header-sections keeps each declaration in the section of the file defining it):
//   Actor.cpp           construction, statics, the shape property, animations added at construction
//   ActorAnimation.cpp  animation switching, frames and filters
//   ActorBody.cpp       the Box2D body and the shapes added to it
//   ActorCollision.cpp  collision handling for Box2D contacts and for simple collision
//   ActorDrawing.cpp    drawing
//   ActorLayers.cpp     layers and drawing order
//   ActorLife.cpp       state, values, behaviours and life cycle
//   ActorListeners.cpp  listener bookkeeping
//   ActorMotion.cpp     motion, forces, body settings and tweens
//   ActorPhysics.cpp    physics properties, forces and the contact tables
//   ActorPlacement.cpp  placement and simple movement
//   ActorUpdate.cpp     the step update
// The fields follow the operations.
//
// The fields groupID, colX, colY, cacheWidth, cacheHeight, currOffset, dead, recycled and type live in ActorBase, the
// part of the actor that groups, masks and bodies see; they keep their place in the field list.
class Actor : public platform::Sprite, public ActorBase, public graphics::DrawnActor {
public:
    RT_CLASS()

    using ListenerList = rt::Array<rt::Function>;
    using BehaviorValues = rt::OrderedMap<std::shared_ptr<behavior::BehaviorInstance>>;
    using FixtureDefs = std::vector<std::shared_ptr<physics::B2FixtureDef>>;
    using ActorList = rt::Array<std::shared_ptr<Actor>>;
    using Vertices = std::vector<b2Vec2>;
    using EasingPtr = std::shared_ptr<utils::motion::EasingFunction>;
    using Filters = rt::Array<std::shared_ptr<platform::BitmapFilter>>;

    // The collision shapes of one animation: fixture definitions for a body, a mask list for simple collision.
    struct ShapeList {
        std::shared_ptr<FixtureDefs> fixtures;
        std::shared_ptr<collision::Masklist> masks;
    };

    using ShapeArg = ActorShapeArg;

    // ---- statics
    // Added to a group ID to form the group key of the engine's listener maps.
    static constexpr rt::Int GROUP_OFFSET = 1000000;
    TINDRAL_ACTOR_STATICS(RT_STATIC_DECLARE)

    // ---- Actor.cpp: construction, statics, the shape property
    static void resetStatics();
    // The actor of a fixture the engine made, else null.
    static Actor* fromFixture(b2Fixture* fixture);
    // The shared handle of an actor that is shared (every actor the engine makes), else null.
    static std::shared_ptr<Actor> sharedOf(Actor* actor);
    // The engine's actors pass width and height -1 and take their size from their animations.
    Actor(const std::shared_ptr<Engine>& engine, rt::Int ID, rt::Int groupID, rt::Float x = 0, rt::Float y = 0,
          rt::Int layerID = -1, rt::Float width = 32, rt::Float height = 32,
          std::shared_ptr<actor::Sprite> sprite = nullptr, std::shared_ptr<BehaviorValues> behaviorValues = nullptr,
          std::shared_ptr<actor::ActorType> actorType = nullptr, std::shared_ptr<physics::B2BodyDef> bodyDef = nullptr,
          bool sensor = false, bool stationary = false, bool kinematic = false, bool canRotate = false,
          ShapeArg shape = {}, bool autoScale = true, bool ignoreGravity = false, rt::Int physicsMode = 0);
    // An actor of no engine, in group 0, with the constructor's defaults (tests and subclasses).
    Actor();
    // Makes an actor (a region, a terrain) and finishes its construction with the steps that need the shared
    // actor: placing it on the layer it was made for and making its behaviours (their scripts start later).
    template <class T = Actor, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto actor = std::make_shared<T>(std::forward<A>(args)...);
        actor->settle();
        return actor;
    }
    // Those last steps; acts once, and only on a shared actor.
    void settle();
    // The reflection's empty creation: no constructor work, every object field null.
    explicit Actor(rt::EmptyInit);
    ~Actor() override;

    // Registers one animation of the sprite: its shapes (by physics mode), its bitmap and its origin.
    void addAnim(const std::shared_ptr<actor::Animation>& a);
    std::string toString() const override;

    // The actor's current mask; writing another one detaches the old one and attaches the new one.
    std::shared_ptr<collision::Mask> get_shape() const { return _mask; }
    std::shared_ptr<collision::Mask> set_shape(std::shared_ptr<collision::Mask> value);
    // By-name access to the observer fields: the engine as an object; the body and the display transform are
    // not runtime objects and read as null.
    std::shared_ptr<Engine> get_engine() const;
    void set_engine(const std::shared_ptr<Engine>& value);
    rt::Dynamic get_opaque() const { return {}; }

protected:
    // What a subclass's construction makes of the actor; the base constructor needs it before the subclass exists.
    enum class Kind { Plain, Region, Terrain };
    Actor(Kind kind, const std::shared_ptr<Engine>& engine, rt::Int ID, rt::Int groupID, rt::Float x, rt::Float y,
          rt::Int layerID, rt::Float width, rt::Float height, std::shared_ptr<actor::Sprite> sprite,
          std::shared_ptr<BehaviorValues> behaviorValues, std::shared_ptr<actor::ActorType> actorType,
          std::shared_ptr<physics::B2BodyDef> bodyDef, bool sensor, bool stationary, bool kinematic, bool canRotate,
          ShapeArg shape, bool autoScale, bool ignoreGravity, rt::Int physicsMode);

private:
    // The containers every actor starts with.
    void createContainers();
    // The body is made in a world; an actor dropped without its life-cycle end takes its body out of it.
    void bodyMade();

public:
    // ---- ActorAnimation.cpp: without a current animation, -1 frames, not playing, null image
    // Shows the named animation; force rebuilds what follows it even for the current name.
    void switchAnimation(const std::string& name, bool force = false);
    void addAnimation(const std::string& name, const std::shared_ptr<graphics::BitmapAnimation>& animation);
    void setAnimation(const std::string& name) { switchAnimation(name, false); }
    void switchToDefaultAnimation();
    std::string getAnimation() const { return currAnimationName; }
    rt::Int getCurrentFrame() const;
    void setCurrentFrame(rt::Int frame);
    rt::Int getNumFrames() const;
    bool isAnimationPlaying() const;
    std::shared_ptr<platform::BitmapData> getCurrentImage() const;
    void setFilter(const std::shared_ptr<Filters>& filters);
    // The by-name form: filters as any array of filters.
    void setFilterFromDynamic(const rt::Dynamic& filters);
    void clearFilters();
    void reloadAnimationGraphics(rt::Int animID) override;

private:
    void rebuildFixtures(const ShapeList* shapes, const b2Vec2& origin, const b2Vec2& shift);

public:
    // ---- ActorBody.cpp: the physics body and shapes; positions in pixels from the top-left of the actor's box
    // A box of the given size in pixels, centred on the origin, in physics units.
    static std::shared_ptr<b2PolygonShape> createBox(rt::Float width, rt::Float height);
    // Makes the body from a ready definition (no fixture, no mass data).
    void initFromBody(const std::shared_ptr<physics::B2BodyDef>& def);
    // Makes the body and its fixtures: one shape follows the body's group, an array of shapes counts as terrain.
    void initBody(rt::Int groupID, bool sensor, bool stationary, bool kinematic, bool canRotate, const ShapeArg& shape);
    // A fixture of the shape with the definition's material, in group 3; null without a body.
    physics::B2Fixture* createFixture(const std::shared_ptr<b2Shape>& shape);
    // The centre is taken as it stands, without the half-size correction of the other shapes.
    void addCircularShape(rt::Float x, rt::Float y, rt::Float radius);
    void addRectangularShape(rt::Float x, rt::Float y, rt::Float width, rt::Float height);
    void addVertex(Vertices& vertices, rt::Float x, rt::Float y);
    void addPolygonalShape(const Vertices& vertices);
    // Whether the default animation's stored shapes differ from the body's fixture.
    bool defaultShapeChanged();

    // ---- ActorCollision.cpp: collision handling
    // The Box2D pass: a record per contact, refreshed every step, delivered every step while it lasts.
    void handleCollisions();
    // Delivery of the simple records not marked for removal.
    void handleCollisionsSimple();
    // Simple tests with the actor placed at (x, y) for their duration.
    std::shared_ptr<Actor> collide(rt::Int groupID, rt::Float x, rt::Float y);
    void collideInto(rt::Int groupID, rt::Float x, rt::Float y, const std::shared_ptr<ActorList>& list);
    // Every group but the regions' (-2); the last actor appended to collidedList, or null.
    std::shared_ptr<Actor> collideTypes(const std::shared_ptr<rt::Array<rt::Int>>& groupIDs, rt::Float x, rt::Float y);
    std::shared_ptr<Actor> collideWith(const std::shared_ptr<Actor>& other, rt::Float x, rt::Float y);
    // Records (and mirrors) for collidedList from listChecked on; the last solid one, or null.
    std::shared_ptr<actor::Collision> getAllCollisionInfo(rt::Float moveX, rt::Float moveY);
    // False, with the record left unfilled, for a region (which only learns that the actor entered it).
    bool fillCollisionInfo(const std::shared_ptr<actor::Collision>& r, const std::shared_ptr<Actor>& other,
                           rt::Float moveX, rt::Float moveY);
    std::shared_ptr<actor::Collision> addCollision(const std::shared_ptr<actor::Collision>& r);
    // The key of a stored record of the same mask pair that r replaces, or -1.
    rt::Int alreadyCollided(const std::shared_ptr<actor::Collision>& r);
    void clearCollidedList();
    void clearCollisionInfoList();
    rt::Int disposeRemovedCollisionInfo();
    rt::Float adjustByWidth(bool right);
    rt::Float adjustByHeight(bool bottom);
    std::shared_ptr<Actor> getLastCollidedActor();
    // Places the centre and keeps colX, colY at the top-left of the collision box.
    void resetReal(rt::Float x, rt::Float y);
    // Tells the group grids of simple collision that the box (colX, colY, cacheWidth, cacheHeight) was written
    // other than through resetReal.
    void boxChanged();

private:
    void deliver(const std::shared_ptr<actor::Collision>& r);
    // self: this actor's shared handle, taken once for all the records of a pass.
    void deliver(const std::shared_ptr<actor::Collision>& r, const std::shared_ptr<Actor>& self);
    // The Box2D pass's record of a new contact, filed under its key, and the refresh of a lasting one's points.
    void makeRecord(rt::Int key, b2Contact* contact);
    void refreshRecord(actor::Collision& r, b2Contact* contact);
    bool touches(Actor& q, std::shared_ptr<collision::Mask>& hit);
    template <class F>
    void walkGroup(rt::Int groupID, rt::Float x, rt::Float y, F&& found);

public:
    // ---- ActorDrawing.cpp: drawing
    // Rebuilds where the actor is drawn; a paused actor is left alone unless force is true.
    void updateDrawingMatrix(bool force = false);
    void setOriginPoint(rt::Int x, rt::Int y);
    void updateChildrenPositions();
    void setBlendMode(platform::BlendMode mode) { platform::Sprite::setBlendMode(mode); }
    void resetBlendMode() { platform::Sprite::setBlendMode(platform::BlendMode::NORMAL); }
    void removeAttachedImages();
    bool drawsImage() const { return drawActor; }
    void enableActorDrawing();
    void disableActorDrawing();
    // Draws the current frame through the drawing context; nothing without a current animation.
    void drawImage(graphics::G& g);
    // The by-name form: the context as an object (null draws nothing).
    void drawImage(const std::shared_ptr<graphics::G>& g);
    std::string getName() const { return name(); }
    // What the drawing context reads of the actor.
    bool drawnOnHUD() const override { return isHUD; }
    Placement drawPlacement() const override;
    // ---- ActorLayers.cpp: layers and drawing order; on no layer: -1, "", null
    std::shared_ptr<scene::Layer> getLayer() const { return layer; }
    rt::Int getLayerID() const;
    std::string getLayerName() const;
    rt::Int getLayerOrder() const;
    // -1 on no display parent.
    rt::Int getZIndex() const;
    // Clamped to the parent's children.
    void setZIndex(rt::Int index);
    void moveUp();
    void moveDown();
    void moveToTop();
    void moveToBottom();
    // Moves between layers; none of them acts on an actor anchored to the screen (but unanchorFromScreen).
    void anchorToScreen();
    void unanchorFromScreen();
    // Nothing for a layer that holds no actors.
    void moveToLayer(const std::shared_ptr<scene::RegularLayer>& layer);
    void bringToFront();
    void bringForward();
    void sendToBack();
    void sendBackward();

    // ---- ActorLife.cpp: state, values, behaviours and life cycle
    bool isAlive() const { return !dead && !dying && !recycled; }
    bool isDying() const { return dying; }
    bool isPaused() const { return paused; }
    // False for an actor without a type.
    bool isPausable() const;
    bool alwaysSimulates() const { return alwaysSimulate; }
    bool getIsRegion() const { return isRegion; }
    bool getIsTerrainRegion() const { return isTerrainRegion; }
    bool isOnScreen();
    bool isInScene();
    bool isMouseDown();
    bool isMouseHover();
    bool isMousePressed();
    bool isMouseReleased();
    void pause();
    void unpause();
    void setActorValue(const std::string& name, const rt::Dynamic& value);
    rt::Dynamic getActorValue(const std::string& name) const;
    bool hasActorValue(const std::string& name) const;
    void addBehavior(const std::shared_ptr<behavior::Behavior>& b);
    void enableBehavior(const std::string& name);
    void disableBehavior(const std::string& name);
    void enableAllBehaviors();
    bool hasBehavior(const std::string& name);
    bool isBehaviorEnabled(const std::string& name);
    rt::Dynamic getValue(const std::string& behaviorName, const std::string& attributeName);
    void setValue(const std::string& behaviorName, const std::string& attributeName, const rt::Dynamic& value);
    // The message to every enabled behaviour; the result of the last one whose method ran.
    rt::Dynamic shout(const std::string& message, const std::shared_ptr<rt::DynamicArray>& args);
    rt::Dynamic say(const std::string& behaviorName, const std::string& message,
                    const std::shared_ptr<rt::DynamicArray>& args);
    // Starts the actor once, after creation and placement.
    void initScripts();
    // Screen and scene enter/leave detection and its listeners; whether the actor is in the scene.
    bool checkScreenState();
    void die();
    // Ends the actor's contacts, frees its body, stops its tweens and lets go of its animations, records,
    // listeners and behaviours, so nothing the actor refers to (records name their actors) outlives it. Acts
    // once.
    void destroy();

    // ---- ActorListeners.cpp: listener bookkeeping, what this actor's scripts registered, wherever the lists live
    // Records that func joined list (lists by identity, no duplicate check); the caller puts func on the list.
    void registerListener(const std::shared_ptr<ListenerList>& list, const rt::Function& func);
    // Takes every recorded callable off its list (all equal occurrences), then forgets the lists.
    void removeAllListeners();
    // Empties the actor's own lists but the creation listeners, forgets the record and zeroes the counters.
    void resetListeners();
    // For destroy: takes the registrations off, then lets go of the seven lists and the record (null afterwards,
    // counters 0), so no listener's hold on a script, and through it on an actor, outlives the actor.
    void clearListenerReferences();

    // ---- ActorMotion.cpp: motion, forces, body settings and tweens
    // In normal physics with its body made: the body is what moves the actor.
    bool hasBody() const;
    void accelerateX(rt::Float dx);
    void accelerateY(rt::Float dy);
    void accelerate(rt::Float angle, rt::Float force);
    // An impulse, respectively a force, along the normalised direction.
    void applyImpulse(rt::Float dirX, rt::Float dirY, rt::Float force);
    void push(rt::Float dirX, rt::Float dirY, rt::Float magnitude);
    rt::Float getXVelocity();
    rt::Float getYVelocity();
    void setXVelocity(rt::Float v);
    void setYVelocity(rt::Float v);
    void setVelocity(rt::Float angle, rt::Float speed);
    void rotate(rt::Float angle, bool inRadians = true);
    void setAngle(rt::Float angle, bool inRadians = true);
    void setIgnoreGravity(bool flag);
    void makeAlwaysSimulate(bool flag = true);
    void makeSometimesSimulate(bool flag = true);
    void followWithOffset(const std::shared_ptr<Actor>& other, rt::Int offsetX, rt::Int offsetY);
    void moveTo(rt::Float x, rt::Float y, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void moveBy(rt::Float dx, rt::Float dy, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void spinTo(rt::Float angle, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void spinBy(rt::Float dAngle, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void fadeTo(rt::Float value, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void growTo(rt::Float scaleX = 1.0, rt::Float scaleY = 1.0, rt::Float duration = 1.0, EasingPtr easing = nullptr);
    void cancelTweens();
    void updateTweenXY();
    void updateTweenAngle();
    void updateTweenAlpha();
    void updateTweenScaleXY();
    void updateBodyScale();
    void scaleBody(rt::Float scaleX, rt::Float scaleY);
    static void scaleShape(b2Shape& shape, const b2Vec2& center, rt::Float factor);
    rt::Float getPhysicsWidth() const;
    rt::Float getPhysicsHeight() const;
    rt::Int getID() const { return ID; }
    std::shared_ptr<actor::ActorType> getType() const { return type; }
    rt::Int getGroupID() const;
    std::shared_ptr<actor::Group> getGroup() const;
    virtual void follow(const std::shared_ptr<Actor>& actor);

private:
    rt::Float bodyAngleDegrees() const;
    void setBodyAngle(rt::Float radians);
    // Gives the four tweens their callbacks at construction. A running tween sits in the tween manager, which may
    // outlive the actor: the callbacks reach the actor through tweenTarget_, which dies with it.
    void bindTweens();
    std::shared_ptr<Actor> self();

public:
    // ---- ActorPhysics.cpp: physics properties, forces and contact tables; angles in radians unless named
    // degrees. For a normal-physics actor they act on the body, for the others on the actor's own motion.
    rt::Float getAngle();
    rt::Float getAngleInDegrees();
    rt::Float getAngularVelocity();
    void setAngularVelocity(rt::Float omega);
    void changeAngularVelocity(rt::Float omega);
    // Without a body the torque is subtracted from rSpeed as it stands.
    void applyTorque(rt::Float torque);
    void enableRotation();
    void disableRotation();
    void applyImpulseInDirection(rt::Float angle, rt::Float speed);
    void pushInDirection(rt::Float angle, rt::Float speed);
    bool ignoresGravity();
    physics::B2Body* getBody() const { return body; }
    physics::B2Fixture* getLastCreatedFixture();
    rt::Float getFriction();
    rt::Float getBounciness();
    rt::Float getMass();
    rt::Float getAngularMass();
    rt::Float getLinearDamping();
    rt::Float getAngularDamping();
    void setFriction(rt::Float value);
    void setBounciness(rt::Float value);
    void setMass(rt::Float value);
    void setAngularMass(rt::Float value);
    void setLinearDamping(rt::Float value);
    void setAngularDamping(rt::Float value);
    // The contact listener's calls; each contact is filed under its key.
    void addContact(b2Contact* contact);
    // Drops the contact and its collision record (whose points return to the pool).
    void removeContact(b2Contact* contact);
    void addRegionContact(b2Contact* contact);
    void removeRegionContact(b2Contact* contact);

    // ---- ActorPlacement.cpp: placement and simple movement
    // The top-left corner in scene pixels; whole rounds with floor(v + 0.5).
    rt::Float getX(bool whole = true);
    rt::Float getY(bool whole = true);
    rt::Float getXCenter();
    rt::Float getYCenter();
    rt::Float getScreenX();
    rt::Float getScreenY();
    // Place the left (top) edge; a region or terrain region with a body takes the value as its centre.
    void setX(rt::Float x, bool resetSpeed = false, bool noCollision = false);
    void setY(rt::Float y, bool resetSpeed = false, bool noCollision = false);
    void setXY(rt::Float x, rt::Float y, bool resetSpeed = false, bool noCollision = false);
    void setXCenter(rt::Float x);
    void setYCenter(rt::Float y);
    void setScreenX(rt::Float x);
    void setScreenY(rt::Float y);
    // Simple movement by (x, y) pixels: direct, or swept a pixel at a time against the mask's collide types
    // (regions met on the way are told), stopping flush at the first solid record. A displacement that is not a
    // finite number is no move.
    void moveActorBy(rt::Float x, rt::Float y, bool noCollision = true, bool sweep = false);
    void moveActorTo(rt::Float x, rt::Float y, bool noCollision = true, bool sweep = false);
    void moveActorTowards(rt::Float x, rt::Float y, rt::Float distance, bool noCollision = true, bool sweep = false);
    void moveCollideX(rt::Float amount, const std::shared_ptr<actor::Collision>& collision);
    void moveCollideY(rt::Float amount, const std::shared_ptr<actor::Collision>& collision);
    bool isAnchoredToScreen() const { return isHUD; }
    void killSelfAfterLeavingScreen() { killLeaveScreen = true; }
    void enableSmoothMotion() { smoothMove = true; }
    virtual rt::Float getWidth();
    virtual rt::Float getHeight();
    virtual void setLocation(rt::Float x, rt::Float y);

private:
    void placeBody(const b2Vec2& position, bool resetSpeed);
    void afterPlacement();
    void sweepAxis(bool horizontal, rt::Float distance, const std::vector<rt::Int>& types, bool sweep);

public:
    // ---- ActorUpdate.cpp: the step update
    // innerUpdate for callers other than the engine's actor pass.
    void update(rt::Float elapsed);
    // Motion of a bodiless actor (or the body's read-back) and change detection.
    void internalUpdate(rt::Float elapsed, bool animate);
    // One logic step of the actor.
    virtual void innerUpdate(rt::Float elapsed, bool hudCheck);
    virtual bool isMouseOver();

private:
    void setMouseState(rt::Int state, bool dispatch);

public:
    // ======== fields, in declaration order ========

    // ---- identity and type
    // Observer: the engine owns its actors.
    Engine* engine = nullptr;
    rt::Float createTime = 0;
    rt::Int ID = 0;
    // groupID: ActorBase
    std::shared_ptr<scene::Layer> cachedLayer;
    std::shared_ptr<scene::Layer> layer;
    rt::Int typeID = -1;
    // type: ActorBase

    // ---- life cycle and kind flags
    // recycled: ActorBase
    bool paused = false;
    bool isRegion = false;
    bool isTerrainRegion = false;
    bool isTerrain = false;
    bool destroyed = false;
    bool drawActor = true;
    bool isHUD = false;
    bool alwaysSimulate = false;
    bool isCamera = false;
    bool killLeaveScreen = false;
    // 0 normal physics (a body), 1 simple collision, 2 minimal (PhysicsMode).
    rt::Int physicsMode = 0;
    bool autoScale = true;
    // dead: ActorBase
    bool dying = false;
    bool fixedRotation = false;
    bool ignoreGravity = false;
    bool defaultGravity = false;
    bool collidable = true;
    bool solid = true;
    bool resetOrigin = true;

    // ---- position and motion
    rt::Float realX = 0;
    rt::Float realY = 0;
    rt::Float realAngle = 0;
    rt::Float realScaleX = 1;
    rt::Float realScaleY = 1;
    rt::Float lastX = -1000;
    rt::Float lastY = -1000;
    rt::Float lastAngle = 0;
    platform::Point lastScale{1, 1};
    // colX, colY: ActorBase
    rt::Float xSpeed = 0;
    rt::Float ySpeed = 0;
    rt::Float rSpeed = 0;
    bool continuousCollision = false;

    // ---- tweens
    std::shared_ptr<actor::ActorTweenProperties> tweenProps;

    // ---- size, animation and drawing
    // cacheWidth, cacheHeight: ActorBase
    std::shared_ptr<graphics::BitmapAnimation> currAnimation;
    std::string currAnimationName;
    std::shared_ptr<rt::StringMap<std::shared_ptr<graphics::BitmapAnimation>>> animationMap;
    std::shared_ptr<rt::Array<std::shared_ptr<platform::BitmapFilter>>> bitmapFilters;
    std::shared_ptr<actor::Sprite> sprite;
    std::shared_ptr<rt::StringMap<ShapeList>> shapeMap;
    std::shared_ptr<rt::StringMap<b2Vec2>> originMap;
    std::string defaultAnim;
    platform::Point currOrigin{0, 0};
    // currOffset: ActorBase
    // Shared with the attached images as their parent anchor, and updated in place.
    std::shared_ptr<platform::Point> cacheAnchor = std::make_shared<platform::Point>(0, 0);
    // The display object's own transform, fetched on first use (an observer of this sprite's member).
    platform::Transform* transformObj = nullptr;
    platform::Point transformPoint{0, 0};
    platform::Matrix transformMatrix;
    bool updateMatrix = true;
    platform::Matrix drawMatrix;
    std::shared_ptr<graphics::fonts::Label> label;
    std::shared_ptr<rt::Array<std::shared_ptr<graphics::BitmapWrapper>>> attachedImages;
    bool smoothMove = false;
    bool firstMove = false;
    bool snapOnSet = false;
    rt::Float drawX = 0;
    rt::Float drawY = 0;
    rt::Float moveMultiplier = 0.33;
    rt::Float moveXDistance = 0;
    rt::Float moveYDistance = 0;
    rt::Float minMove = 3;
    rt::Float maxMove = 99999;

    // ---- behaviours and values
    std::shared_ptr<behavior::BehaviorManager> behaviors;
    bool customizedBehaviors = false;
    std::shared_ptr<rt::StringMap<rt::Dynamic>> registry;

    // ---- listeners
    std::shared_ptr<rt::IntMap<std::shared_ptr<ListenerList>>> allListeners;
    std::shared_ptr<rt::Array<std::shared_ptr<ListenerList>>> allListenerReferences;
    std::shared_ptr<ListenerList> whenCreatedListeners;
    std::shared_ptr<ListenerList> whenUpdatedListeners;
    std::shared_ptr<ListenerList> whenDrawingListeners;
    std::shared_ptr<ListenerList> whenKilledListeners;
    std::shared_ptr<ListenerList> mouseOverListeners;
    std::shared_ptr<ListenerList> positionListeners;
    std::shared_ptr<ListenerList> collisionListeners;
    rt::Int positionListenerCount = 0;
    rt::Int collisionListenerCount = 0;

    // ---- mouse and screen state
    // -1 exited, 0 none, 1 entered, 2 hovering, 3 pressed, 4 held, 5 released.
    rt::Int mouseState = 0;
    bool lastScreenState = false;
    bool lastSceneState = false;
    bool isOnScreenCache = false;

    // ---- physics body (normal physics)
    // Observer of the body its world owns, or null.
    physics::B2Body* body = nullptr;
    std::shared_ptr<physics::B2BodyDef> bodyDef;
    std::shared_ptr<b2MassData> md;
    platform::Point bodyScale{1, 1};
    bool handlesCollisions = true;

    // ---- contacts and collision records, by contact key
    // Observers of Box2D's contacts; an entry leaves when its contact ends.
    std::shared_ptr<rt::IntHashMap<b2Contact*>> contacts;
    std::shared_ptr<rt::IntHashMap<b2Contact*>> regionContacts;
    std::shared_ptr<rt::IntHashMap<std::shared_ptr<actor::Collision>>> collisions;
    b2Vec2 dummy{0, 0};
    // Readable and writable by name but not in the field list.
    b2Vec2 zero{0, 0};
    std::shared_ptr<collision::Hitbox> defaultHitbox;
    std::shared_ptr<collision::Masklist> defaultMasklist;
    rt::Int contactCount = 0;
    rt::Int collisionsCount = 0;

    // ---- simple collision
    std::shared_ptr<collision::Mask> HITBOX;
    std::shared_ptr<collision::Mask> _mask;
    std::shared_ptr<collision::Mask> colMask;
    rt::Float _x = 0;
    rt::Float _y = 0;
    rt::Float _moveX = 0;
    rt::Float _moveY = 0;
    // The engine utilities' shared scratch point.
    std::shared_ptr<platform::Point> _point;
    std::shared_ptr<rt::IntHashMap<std::shared_ptr<actor::Collision>>> simpleCollisions;
    std::shared_ptr<rt::Array<std::shared_ptr<Actor>>> collidedList;
    rt::Int listChecked = 0;

private:
    // ======== private fields ========
    std::shared_ptr<Actor*> tweenTarget_;
    // What construction leaves to settle: the layer asked for and the behaviour values to make.
    rt::Int pendingLayerID_ = -1;
    std::shared_ptr<BehaviorValues> pendingBehaviorValues_;
    bool settled_ = false;
    std::weak_ptr<physics::B2World> bodyWorld;
};

}  // namespace tindral::models
