/*
 * Builds an actor in two phases and ties it to its physics body, collision mask and animations.
 * The constructor fills the containers, registers the sprite's animations and then takes a ready
 * body definition, a mask or a shape for initBody, depending on the physics mode and the
 * arguments. Work that needs a shared pointer to the actor waits in pending members until settle
 * runs. The engine is held by raw pointer and the physics world weakly, so neither is kept alive
 * by an actor.
 */
#include "tindral/models/Actor.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/Utils.h"

namespace tindral::models {

// The list of statics is expanded twice, here to define them and in resetStatics to assign the
// start values again, so a new entry in the list is covered by both.
#define DEFINE(type, name, start) type Actor::name = start;
TINDRAL_ACTOR_STATICS(DEFINE)
#undef DEFINE

void Actor::resetStatics() {
#define RESET(type, name, start) name = start;
    TINDRAL_ACTOR_STATICS(RESET)
#undef RESET
}

// Only a collision mask is accepted; any other value gives an empty argument, for which the
// constructor builds a box unless it uses a body definition.
ActorShapeArg ActorShapeArg::fromDynamic(const rt::Dynamic& value) {
    if (auto mask = value.as<collision::Mask>()) return ActorShapeArg(std::move(mask));
    return {};
}

// Null when the fixture has no record, when its record has no actor, as with the constructor's
// placeholder box, or when that actor is not an Actor.
Actor* Actor::fromFixture(b2Fixture* fixture) {
    auto* record = physics::B2Fixture::from(fixture);
    return record ? dynamic_cast<Actor*>(record->actor) : nullptr;
}

// Also null while the actor is still being constructed or already being destroyed, since no shared
// owner can be locked then.
std::shared_ptr<Actor> Actor::sharedOf(Actor* actor) {
    return actor ? std::static_pointer_cast<Actor>(actor->weak_from_this().lock()) : nullptr;
}

// Leaves only the members' initialisers in place: no containers, mask or animations are made,
// unlike the default constructor, which runs the full set-up.
Actor::Actor(rt::EmptyInit) {}

Actor::Actor() : Actor(nullptr, 0, 0) {}

Actor::~Actor() {
    if (!body) return;
    auto world = bodyWorld.lock();
    // The body may have gone with its world or been destroyed earlier, so the pointer is not
    // followed until the world confirms it still has it.
    if (!world || !world->contains(body)) return;
    // Box2D reports the end of contacts while it destroys a body. Clearing the back pointers first
    // makes fromFixture return null in those callbacks instead of an actor that is being
    // destroyed.
    body->actor = nullptr;
    for (const auto& f : body->getFixtures()) f->actor = nullptr;
    world->destroyBody(body);
}

// Call after body is assigned. It records the world the destructor asks about the body; without it
// the lock there fails and the body is left in the world.
void Actor::bodyMade() {
    bodyWorld = body && Engine::engine ? Engine::engine->world : nullptr;
}

// Must run before the first addAnim, which writes to shapeMap, animationMap and originMap.
void Actor::createContainers() {
    auto listeners = [] { return std::make_shared<ListenerList>(); };
    registry = std::make_shared<rt::StringMap<rt::Dynamic>>();
    attachedImages = std::make_shared<rt::Array<std::shared_ptr<graphics::BitmapWrapper>>>();
    tweenProps = std::make_shared<actor::ActorTweenProperties>();
    allListeners = std::make_shared<rt::IntMap<std::shared_ptr<ListenerList>>>();
    allListenerReferences = std::make_shared<rt::Array<std::shared_ptr<ListenerList>>>();
    whenCreatedListeners = listeners();
    whenUpdatedListeners = listeners();
    whenDrawingListeners = listeners();
    whenKilledListeners = listeners();
    mouseOverListeners = listeners();
    positionListeners = listeners();
    collisionListeners = listeners();
    collidedList = std::make_shared<rt::Array<std::shared_ptr<Actor>>>();
    collisions = rt::IntHashMap<std::shared_ptr<actor::Collision>>::make(16);
    simpleCollisions = rt::IntHashMap<std::shared_ptr<actor::Collision>>::make(16);
    contacts = rt::IntHashMap<b2Contact*>::make(16);
    regionContacts = rt::IntHashMap<b2Contact*>::make(16);
    behaviors = std::make_shared<behavior::BehaviorManager>();
    animationMap = std::make_shared<rt::StringMap<std::shared_ptr<graphics::BitmapAnimation>>>();
    shapeMap = std::make_shared<rt::StringMap<ShapeList>>();
    originMap = std::make_shared<rt::StringMap<b2Vec2>>();
}

Actor::Actor(const std::shared_ptr<Engine>& engine, rt::Int ID, rt::Int groupID, rt::Float x, rt::Float y,
             rt::Int layerID, rt::Float width, rt::Float height, std::shared_ptr<actor::Sprite> sprite,
             std::shared_ptr<BehaviorValues> behaviorValues, std::shared_ptr<actor::ActorType> actorType,
             std::shared_ptr<physics::B2BodyDef> bodyDef, bool sensor, bool stationary, bool kinematic, bool canRotate,
             ShapeArg shape, bool autoScale, bool ignoreGravity, rt::Int physicsMode)
    : Actor(Kind::Plain, engine, ID, groupID, x, y, layerID, width, height, std::move(sprite),
            std::move(behaviorValues), std::move(actorType), std::move(bodyDef), sensor, stationary, kinematic,
            canRotate, std::move(shape), autoScale, ignoreGravity, physicsMode) {}

// The order matters: the physics mode is settled before addAnim picks the kind of shapes by it,
// and the animations are registered before the default one is switched to.
Actor::Actor(Kind kind, const std::shared_ptr<Engine>& engine, rt::Int ID, rt::Int groupID, rt::Float x, rt::Float y,
             rt::Int layerID, rt::Float width, rt::Float height, std::shared_ptr<actor::Sprite> sprite,
             std::shared_ptr<BehaviorValues> behaviorValues, std::shared_ptr<actor::ActorType> actorType,
             std::shared_ptr<physics::B2BodyDef> bodyDef, bool sensor, bool stationary, bool kinematic, bool canRotate,
             ShapeArg shape, bool autoScale, bool ignoreGravity, rt::Int physicsMode) {
    // The declared start values (steps 2 and 9 to 12) are the members' initialisers.
    if (Engine::NO_PHYSICS && physicsMode == PhysicsMode::NORMAL_PHYSICS) physicsMode = PhysicsMode::SIMPLE_PHYSICS;
    _point = utils::Utils::point;

    HITBOX = std::make_shared<collision::Mask>();
    set_shape(HITBOX);
    const bool region = kind == Kind::Region;
    // Without the physics engine a region is tested by a plain box of its own size, which replaces
    // the mask just set.
    if (region && Engine::NO_PHYSICS) {
        HITBOX = std::make_shared<collision::Hitbox>(rt::toInt(width), rt::toInt(height), 0, 0, false, -2);
        set_shape(HITBOX);
    }
    platform::Sprite::setX(0);
    platform::Sprite::setY(0);
    setRotation(0);
    solid = !sensor;

    this->autoScale = autoScale;
    this->ignoreGravity = ignoreGravity;
    defaultGravity = ignoreGravity;
    this->physicsMode = physicsMode;
    // Set again by the subclass's own construction; the contact listener may see the body before that ends.
    isRegion = kind == Kind::Region;
    isTerrainRegion = kind == Kind::Terrain;

    createContainers();
    bindTweens();
    setName("Unknown");
    this->ID = ID;
    this->groupID = groupID;
    typeID = actorType ? actorType->ID : -1;
    this->engine = engine.get();
    this->sprite = sprite;
    type = actorType;

    if (sprite && sprite->animations) {
        for (const auto& [animID, anim] : *sprite->animations) {
            if (!anim) continue;
            addAnim(anim);
            // The sprite names its default by ID, while the maps and switchAnimation go by name,
            // so the name is kept.
            if (anim->animID == sprite->defaultAnimation) defaultAnim = anim->animName;
        }
    }
    if (!recycledAnimation) {
        recycledAnimation =
            actor::Animation::create(-1, "recyclingDefault", nullptr, nullptr, nullptr, false, false, 1, 1, 0, 0,
                                     std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>{10}), 1, 1, 1);
    }
    addAnim(recycledAnimation);

    physics::B2World* world = Engine::engine ? Engine::engine->world.get() : nullptr;
    if (bodyDef && physicsMode == PhysicsMode::NORMAL_PHYSICS) {
        if (bodyDef->bullet && world) world->get().SetContinuousPhysics(true);
        // The definition is completed before createBody reads it. This changes the caller's
        // object, which then points to this actor.
        bodyDef->groupID = this->groupID;
        bodyDef->allowSleep = false;
        bodyDef->actor = this;
        this->bodyDef = bodyDef;
        body = world ? world->createBody(*bodyDef) : nullptr;
        bodyMade();
        if (body) {
            // A placeholder until the shown animation's shapes replace it: a stock fixture without an actor.
            auto box = std::make_shared<b2PolygonShape>();
            box->SetAsBox(1, 1);
            physics::B2FixtureDef placeholder;
            placeholder.setShape(box);
            placeholder.density = 0.1f;
            body->createFixture(placeholder);
            // Box2D recomputes the mass when a fixture with density is added, so the definition's
            // mass and inertia are set after the placeholder fixture.
            md = std::make_shared<b2MassData>();
            md->mass = static_cast<float>(bodyDef->mass);
            md->I = static_cast<float>(bodyDef->aMass);
            md->center.SetZero();
            body->get()->SetMassData(md.get());
        }
        bodyScale = {1, 1};
    } else {
        if (shape.empty()) shape = ShapeArg(std::static_pointer_cast<b2Shape>(createBox(width, height)));
        if (bodyDef) continuousCollision = bodyDef->bullet;
        if (region) {
            sensor = true;
            canRotate = false;
        }
        if (kind == Kind::Terrain) canRotate = false;
        // A mask takes the place of a body: the actor becomes terrain and initBody is not called.
        if (shape.mask) {
            set_shape(shape.mask);
            isTerrain = true;
        } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS) {
            initBody(this->groupID, sensor, stationary, kinematic, canRotate, shape);
        }
    }

    cacheAnchor = std::make_shared<platform::Point>(0, 0);
    if (!defaultAnim.empty()) {
        switchAnimation(defaultAnim, defaultShapeChanged());
        if (currAnimation) currAnimation->setFrame(0);
    }

    if (sprite) {
        setLocation(x, y);
    } else if (shape.mask) {
        // A transparent 1 by 1 bitmap gives the actor some content before its size is set; for a
        // 32 by 16 actor it sits at (32, 16).
        auto pixel = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(1, 1, true, 0));
        pixel->setX(width);
        pixel->setY(height);
        addChild(pixel);
        setWidth(width);
        setHeight(height);
        cacheWidth = width;
        cacheHeight = height;
    } else if (physicsMode == PhysicsMode::NORMAL_PHYSICS && body) {
        body->get()->SetTransform(
            b2Vec2(static_cast<float>(Engine::toPhysicalUnits(x)), static_cast<float>(Engine::toPhysicalUnits(y))),
            body->get()->GetAngle());
    }

    // Values passed in win over the actor type's and mark the actor as customised; with neither,
    // null is kept for settle.
    if (behaviorValues) {
        customizedBehaviors = true;
    } else if (actorType) {
        behaviorValues = actorType->behaviorValues;
    }
    // Placing the actor on its layer and making its behaviours both need the shared actor: settle does them.
    pendingLayerID_ = layerID;
    pendingBehaviorValues_ = std::move(behaviorValues);
}

// Does its work once. If no shared pointer exists yet it returns without setting the flag, so a
// later call can still succeed.
void Actor::settle() {
    auto me = self();
    if (settled_ || !me) return;
    // Set before the calls below, so a nested call to settle returns at once.
    settled_ = true;
    if (pendingLayerID_ != -1 && engine) {
        engine->moveActorToLayer(me, std::dynamic_pointer_cast<scene::Layer>(engine->getLayerById(pendingLayerID_)));
    }
    auto values = std::move(pendingBehaviorValues_);
    Engine::initBehaviors(behaviors, values, rt::toDynamic(me), get_engine(), false);
}

// The old mask is released before the new one is bound. Setting the same mask again returns early,
// so its binding is left alone.
std::shared_ptr<collision::Mask> Actor::set_shape(std::shared_ptr<collision::Mask> value) {
    if (value == _mask) return value;
    if (_mask) _mask->assignTo(nullptr);
    _mask = value;
    if (_mask) _mask->assignTo(this);
    return value;
}

// Entries are keyed by animation name, so a second animation of the same name replaces the first.
// One without shapes still gets its animation and origin, but no entry in shapeMap.
void Actor::addAnim(const std::shared_ptr<actor::Animation>& a) {
    if (!a) return;
    const std::string& name = a->animName;
    if (physicsMode != PhysicsMode::NORMAL_PHYSICS) {
        if (a->simpleShapes) {
            std::vector<std::shared_ptr<collision::Mask>> list;
            if (physicsMode == PhysicsMode::SIMPLE_PHYSICS) {
                for (const auto& [id, box] : *a->simpleShapes) {
                    if (!box) continue;
                    // A mask is bound to one actor by assignTo, so each actor takes its own copy
                    // and the animation's boxes stay unbound.
                    auto copy = box->clone();
                    copy->assignTo(this);
                    list.push_back(copy);
                }
            }
            // In modes other than simple physics the list is empty, yet the entry is still made.
            shapeMap->set(name, ShapeList{nullptr, std::make_shared<collision::Masklist>(list, this)});
        }
    } else if (a->physicsShapes) {
        auto defs = std::make_shared<FixtureDefs>();
        for (const auto& [id, def] : *a->physicsShapes) defs->push_back(def);
        shapeMap->set(name, ShapeList{defs, nullptr});
    }
    animationMap->set(name, std::make_shared<graphics::BitmapAnimation>(a));
    originMap->set(name, b2Vec2(static_cast<float>(a->originX), static_cast<float>(a->originY)));
}

// Actor 5 named Player gives "[Actor 5,Player]"; with an empty name it gives "Unknown Actor 5".
std::string Actor::toString() const {
    if (name().empty()) return "Unknown Actor " + std::to_string(ID);
    return "[Actor " + std::to_string(ID) + "," + name() + "]";
}

// Turns the raw pointer back into a shared one. The engine must still exist when this is called,
// as the pointer is followed to reach its weak reference.
std::shared_ptr<Engine> Actor::get_engine() const {
    return engine ? std::static_pointer_cast<Engine>(engine->weak_from_this().lock()) : nullptr;
}

void Actor::set_engine(const std::shared_ptr<Engine>& value) {
    engine = value.get();
}

}  // namespace tindral::models
