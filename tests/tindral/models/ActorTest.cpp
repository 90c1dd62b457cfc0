/*
 * Checks what constructing an actor leaves behind, with and without physics, and how its shape and
 * physics operations act on the result. The tests choose a physics mode, a body definition or a
 * shape, build the actor, and then read its Box2D body and fixtures or its collision mask
 * directly. Ten pixels make one physics unit, and fixture coordinates are relative to the body.
 * Engine state such as NO_PHYSICS or a null world has to be set before the actor is made, because
 * the constructor decides from it whether there is a body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "BareWorld.h"
#include "runtime/Class.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

// An engine with a physics world and nothing else, as the actor's constructor reaches it.
class ActorConstruction : public tindral::test::BareWorld {
protected:
    // Makes actor 5 of group 3 at 0, 0 with a size of 32 by 32 pixels and an empty shape argument.
    // In normal mode a null definition leads to a box body of the actor's size, and a given one to
    // a body with a placeholder fixture.
    std::shared_ptr<Actor> make(rt::Int physicsMode = PhysicsMode::NORMAL_PHYSICS,
                                std::shared_ptr<physics::B2BodyDef> def = nullptr) {
        return std::make_shared<Actor>(Engine::engine, 5, 3, 0, 0, -1, 32, 32, nullptr, nullptr, nullptr,
                                       std::move(def), false, false, false, false, Actor::ShapeArg(), true, false,
                                       physicsMode);
    }
};

// The whole vector is compared, so a new field has to be entered here at its declared place. A
// field that can be read by name but is not listed, such as zero, must stay out.
TEST(ActorTable, FieldsInDeclarationOrder) {
    const std::vector<std::string> expected = {"engine",
                                               "createTime",
                                               "ID",
                                               "groupID",
                                               "cachedLayer",
                                               "layer",
                                               "typeID",
                                               "type",
                                               "recycled",
                                               "paused",
                                               "isRegion",
                                               "isTerrainRegion",
                                               "isTerrain",
                                               "destroyed",
                                               "drawActor",
                                               "isHUD",
                                               "alwaysSimulate",
                                               "isCamera",
                                               "killLeaveScreen",
                                               "physicsMode",
                                               "autoScale",
                                               "dead",
                                               "dying",
                                               "fixedRotation",
                                               "ignoreGravity",
                                               "defaultGravity",
                                               "collidable",
                                               "solid",
                                               "resetOrigin",
                                               "realX",
                                               "realY",
                                               "realAngle",
                                               "realScaleX",
                                               "realScaleY",
                                               "lastX",
                                               "lastY",
                                               "lastAngle",
                                               "lastScale",
                                               "colX",
                                               "colY",
                                               "xSpeed",
                                               "ySpeed",
                                               "rSpeed",
                                               "continuousCollision",
                                               "tweenProps",
                                               "cacheWidth",
                                               "cacheHeight",
                                               "currAnimation",
                                               "currAnimationName",
                                               "animationMap",
                                               "bitmapFilters",
                                               "sprite",
                                               "shapeMap",
                                               "originMap",
                                               "defaultAnim",
                                               "currOrigin",
                                               "currOffset",
                                               "cacheAnchor",
                                               "transformObj",
                                               "transformPoint",
                                               "transformMatrix",
                                               "updateMatrix",
                                               "drawMatrix",
                                               "label",
                                               "attachedImages",
                                               "smoothMove",
                                               "firstMove",
                                               "snapOnSet",
                                               "drawX",
                                               "drawY",
                                               "moveMultiplier",
                                               "moveXDistance",
                                               "moveYDistance",
                                               "minMove",
                                               "maxMove",
                                               "behaviors",
                                               "customizedBehaviors",
                                               "registry",
                                               "allListeners",
                                               "allListenerReferences",
                                               "whenCreatedListeners",
                                               "whenUpdatedListeners",
                                               "whenDrawingListeners",
                                               "whenKilledListeners",
                                               "mouseOverListeners",
                                               "positionListeners",
                                               "collisionListeners",
                                               "positionListenerCount",
                                               "collisionListenerCount",
                                               "mouseState",
                                               "lastScreenState",
                                               "lastSceneState",
                                               "isOnScreenCache",
                                               "body",
                                               "bodyDef",
                                               "md",
                                               "bodyScale",
                                               "handlesCollisions",
                                               "contacts",
                                               "regionContacts",
                                               "collisions",
                                               "dummy",
                                               "defaultHitbox",
                                               "defaultMasklist",
                                               "contactCount",
                                               "collisionsCount",
                                               "HITBOX",
                                               "shape",
                                               "_mask",
                                               "colMask",
                                               "_x",
                                               "_y",
                                               "_moveX",
                                               "_moveY",
                                               "_point",
                                               "simpleCollisions",
                                               "collidedList",
                                               "listChecked"};
    EXPECT_EQ(Actor::staticClass().listFields(), expected);
}

TEST_F(ActorConstruction, StartValues) {
    auto a = make();
    // The last position does not start at the actor's real one, which is 0, 0 here, so on a fresh
    // actor it says nothing about where the actor stands.
    EXPECT_EQ(a->lastX, -1000);
    EXPECT_EQ(a->lastY, -1000);
    EXPECT_EQ(a->maxMove, 99999);
    EXPECT_EQ(a->minMove, 3);
    EXPECT_DOUBLE_EQ(a->moveMultiplier, 0.33);
    EXPECT_TRUE(a->drawActor && a->resetOrigin && a->collidable && a->solid && a->handlesCollisions);
    EXPECT_EQ(a->typeID, -1);
    EXPECT_EQ(a->name(), "Unknown");
    // The actor keeps a plain pointer to the engine, so it does not keep the engine alive.
    EXPECT_EQ(a->engine, Engine::engine.get());
    // Until another mask is set, the shape is the actor's own HITBOX, which already points back at
    // the actor.
    EXPECT_EQ(a->get_shape(), a->HITBOX);
    EXPECT_EQ(a->HITBOX->parent, a.get());
    ASSERT_TRUE(a->contacts && a->regionContacts && a->collisions && a->simpleCollisions && a->collidedList);
    EXPECT_EQ(a->contactCount, 0);
}

// The model is compared by pointer: both actors must refer to the one static animation object, not
// to equal copies. Each lookup goes through the actor's animationMap under the animation's name.
TEST_F(ActorConstruction, EveryActorSharesTheRecyclingAnimation) {
    auto a = make(), b = make();
    ASSERT_TRUE(Actor::recycledAnimation);
    EXPECT_EQ(Actor::recycledAnimation->animName, "recyclingDefault");
    for (const auto& actor : {a, b}) {
        auto shown = actor->animationMap->get("recyclingDefault");
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->model, Actor::recycledAnimation);
    }
}

TEST_F(ActorConstruction, WithoutShapeANormalActorGetsABoxBodyAtItsPlace) {
    auto a = std::make_shared<Actor>(Engine::engine, 1, 4, 50, 70, -1, 20, 10);
    ASSERT_TRUE(a->body);
    EXPECT_EQ(a->body->groupID, 4);
    b2Fixture* f = a->body->get()->GetFixtureList();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNext(), nullptr);
    // The type is checked before the cast below, because static_cast would not notice a circle.
    ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_polygon);
    const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
    // Starting at 0 works because the box is centred on the body, so its largest corner is
    // positive on both axes.
    float maxX = 0, maxY = 0;
    for (int i = 0; i < box->m_count; ++i) {
        maxX = std::max(maxX, box->m_vertices[i].x);
        maxY = std::max(maxY, box->m_vertices[i].y);
    }
    // Half of 20 by 10 pixels is 10 by 5, and at ten pixels to a unit that is 1.0 by 0.5.
    EXPECT_FLOAT_EQ(maxX, 1.0f);
    EXPECT_FLOAT_EQ(maxY, 0.5f);
    // The body stands at 50 / 10 = 5 and 70 / 10 = 7. No half size is added: a shift to the centre
    // would give 6 and 7.5.
    EXPECT_FLOAT_EQ(a->body->get()->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(a->body->get()->GetPosition().y, 7.0f);
    EXPECT_TRUE(a->body->get()->IsFixedRotation());
}

TEST_F(ActorConstruction, ABodyDefinitionGivesAPlaceholderFixtureAndMassData) {
    auto def = std::make_shared<physics::B2BodyDef>();
    // Box2D ignores mass data on a body that is not dynamic, so without this type the mass of 2
    // checked below would not be taken on.
    def->type = b2_dynamicBody;
    def->mass = 2;
    def->aMass = 3;
    def->bullet = true;
    auto a = make(PhysicsMode::NORMAL_PHYSICS, def);
    ASSERT_TRUE(a->body);
    // The actor keeps the caller's definition, not a copy, and the constructor writes into it: the
    // group becomes the actor's and sleeping is off. A definition used again for another actor
    // would carry those changes along.
    EXPECT_EQ(a->bodyDef, def);
    EXPECT_EQ(def->groupID, 3);
    EXPECT_FALSE(def->allowSleep);
    ASSERT_TRUE(a->md);
    // The mass is the one in the definition, not one that Box2D works out from the area and
    // density of the placeholder fixture.
    EXPECT_FLOAT_EQ(a->body->get()->GetMass(), 2.0f);
    // Box2D handles bullets in its continuous step, so a bullet definition needs this turned on in
    // the world.
    EXPECT_TRUE(Engine::engine->world->get().GetContinuousPhysics());
    ASSERT_TRUE(a->body->get()->GetFixtureList());
}

TEST_F(ActorConstruction, WithoutPhysicsNormalBecomesSimpleAndNoBodyIsMade) {
    // Set before make, since the constructor picks the mode. Both requests for a body, the normal
    // mode and the definition, are overruled, and the world, though present, stays empty.
    Engine::NO_PHYSICS = true;
    auto a = make(PhysicsMode::NORMAL_PHYSICS, std::make_shared<physics::B2BodyDef>());
    EXPECT_EQ(a->physicsMode, PhysicsMode::SIMPLE_PHYSICS);
    EXPECT_EQ(a->body, nullptr);
    EXPECT_EQ(Engine::engine->world->bodyCount(), 0u);
}

// The base construction of a region.
struct RegionBase : Actor {
    // Passes Kind::Region to the base constructor with id 2, group -2 and no shape, and leaves the
    // size to the test.
    RegionBase(rt::Float w, rt::Float h)
        : Actor(Kind::Region, Engine::engine, 2, -2, 0, 0, -1, w, h, nullptr, nullptr, nullptr, nullptr, false, false,
                false, false, {}, true, false, PhysicsMode::NORMAL_PHYSICS) {}
};

TEST_F(ActorConstruction, ARegionWithoutPhysicsCollidesThroughAHitboxOfItsSize) {
    Engine::NO_PHYSICS = true;
    auto r = std::make_shared<RegionBase>(30.7, 12.2);
    auto box = std::dynamic_pointer_cast<collision::Hitbox>(r->get_shape());
    ASSERT_TRUE(box);
    // Fractions are cut off, not rounded: 30.7 becomes 30, where rounding would give 31, and 12.2
    // becomes 12.
    EXPECT_EQ(box->_width, 30);
    EXPECT_EQ(box->_height, 12);
    EXPECT_EQ(box->groupID, -2);
    EXPECT_FALSE(box->solid);
    EXPECT_EQ(box->parent, r.get());
}

TEST_F(ActorConstruction, ARegionWithPhysicsGetsASensorBodyThatCannotRotate) {
    auto r = std::make_shared<RegionBase>(30, 12);
    // The cast gives null for a missing shape as well as for another kind of mask, so this says
    // just that the region has no Hitbox as its shape. The body's fixture does the work instead.
    EXPECT_EQ(std::dynamic_pointer_cast<collision::Hitbox>(r->get_shape()), nullptr);
    ASSERT_TRUE(r->body);
    ASSERT_TRUE(r->body->get()->GetFixtureList());
    // A Box2D sensor reports what touches it without pushing it back, which matches the hitbox
    // above that is not solid.
    EXPECT_TRUE(r->body->get()->GetFixtureList()->IsSensor());
    EXPECT_TRUE(r->body->get()->IsFixedRotation());
}

TEST_F(ActorConstruction, AMaskShapeMakesATerrainOfTheGivenSize) {
    // The mask is 8 by 8 and the actor 64 by 48, which shows where the cached size comes from: the
    // constructor arguments, not the mask.
    auto mask = std::make_shared<collision::Hitbox>(8, 8);
    auto a = std::make_shared<Actor>(Engine::engine, 100000000, 1, 0, 0, -1, 64, 48, nullptr, nullptr, nullptr, nullptr,
                                     false, false, false, false, Actor::ShapeArg(mask));
    EXPECT_TRUE(a->isTerrain);
    EXPECT_EQ(a->get_shape(), mask);
    // No body is made even though the physics mode is left at its default, which is normal; this
    // actor collides through its mask.
    EXPECT_EQ(a->body, nullptr);
    EXPECT_EQ(a->cacheWidth, 64);
    EXPECT_EQ(a->cacheHeight, 48);
}

TEST_F(ActorConstruction, ByNameANumberShapeIsNoShape) {
    // The arguments stand in constructor order and end at the shape, so the last three parameters
    // take their defaults, the physics mode among them.
    std::vector<rt::Dynamic> args = {rt::Dynamic(Engine::engine),
                                     9,
                                     3,
                                     0,
                                     0,
                                     -1,
                                     20,
                                     20,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     false,
                                     false,
                                     false,
                                     false,
                                     rt::Dynamic(1.5)};
    auto a = std::dynamic_pointer_cast<Actor>(Actor::staticClass().create(args));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ID, 9);
    // 1.5 is not a mask, so it counts as no shape at all: the actor is not terrain and gets a body
    // like one made without the argument.
    EXPECT_FALSE(a->isTerrain);
    ASSERT_TRUE(a->body);
    EXPECT_EQ(a->physicsMode, PhysicsMode::NORMAL_PHYSICS);
}

}  // namespace
}  // namespace tindral::models

namespace tindral::models {
namespace {

// The box of a fixture's polygon: min x, min y, max x, max y.
std::array<float, 4> extent(b2Fixture* f) {
    // The cast is unchecked, so callers must pass a fixture that holds a polygon.
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    // The minima start very high and the maxima very low, so the first vertex replaces all four.
    // Starting at 0 would give a wrong box for a polygon lying wholly to one side of the body's
    // origin.
    std::array<float, 4> e{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < p->m_count; ++i) {
        e[0] = std::min(e[0], p->m_vertices[i].x);
        e[1] = std::min(e[1], p->m_vertices[i].y);
        e[2] = std::max(e[2], p->m_vertices[i].x);
        e[3] = std::max(e[3], p->m_vertices[i].y);
    }
    return e;
}

TEST_F(ActorConstruction, ShapesAreAddedInTheActorsOwnPixels) {
    struct Case {
        rt::Float w, h;
        std::array<float, 4> box;
    };
    for (const Case& c : {
             // Both sizes expect the same box, because half the size is cut to a whole pixel: 20 /
             // 2 is 10, and 21 / 2 = 10.5 becomes 10, so the left edge is (0 - 10) / 10 = -1 both
             // times. Without the cut the odd width would give -1.05.
             Case{20, 10, {-1, -0.5f, 1, 0.5f}},
             Case{21, 11, {-1, -0.5f, 1, 0.5f}}
    }) {
        auto a = make();
        a->cacheWidth = c.w;
        a->cacheHeight = c.h;
        // The actor has a definition even though make was given none. Its mass sets the density of
        // shapes added later, here 2 / 10 = 0.2.
        a->bodyDef->mass = 2;
        a->addRectangularShape(0, 0, 20, 10);
        b2Fixture* f = a->body->get()->GetFixtureList();  // the newest fixture heads the list
        auto e = extent(f);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(e[i], c.box[i]) << c.w << " " << i;
        EXPECT_EQ(physics::B2Fixture::from(f)->groupID, 3) << "a shape added later is in group 3";
        EXPECT_FLOAT_EQ(f->GetDensity(), 0.2f);
    }
    auto a = make();
    a->cacheWidth = a->cacheHeight = 40;
    // The centre is scaled and nothing more: 5 / 10 = 0.5. Taking off half the size, as for
    // rectangles, would give (5 - 20) / 10 = -1.5.
    a->addCircularShape(5, 5, 5);
    const auto* circle = static_cast<const b2CircleShape*>(a->body->get()->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(circle->m_p.x, 0.5f) << "the centre is not corrected by the half size";
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
}

TEST_F(ActorConstruction, ShapeOperationsNeedANormalActorWithABody) {
    auto simple = make(PhysicsMode::SIMPLE_PHYSICS);
    simple->addRectangularShape(0, 0, 4, 4);
    simple->addCircularShape(0, 0, 4);
    EXPECT_EQ(simple->body, nullptr);
    // With no body to compare against, the answer is that the shape has changed.
    EXPECT_TRUE(simple->defaultShapeChanged());

    // Without a world even a normal actor has no body, so the shape operations must check the body
    // as well as the mode.
    Engine::engine->world = nullptr;
    auto bodiless = make();
    ASSERT_EQ(bodiless->body, nullptr);
    // The capture starts after construction, so messages from there are not counted. One line for
    // each of the two calls makes 2.
    rt::TraceCapture trace;
    bodiless->addRectangularShape(0, 0, 4, 4);
    bodiless->addCircularShape(0, 0, 4);
    EXPECT_EQ(trace.lines().size(), 2u);
    bodiless->innerUpdate(10, false);  // no body to read back
    EXPECT_EQ(bodiless->realX, 0);
}

TEST_F(ActorConstruction, DefaultShapeChangedComparesGroupSensorAndGeometry) {
    auto a = make();
    // The comparison is between the shapes stored in shapeMap under the default animation and the
    // fixture the body has now, here the 32 by 32 box from make.
    a->defaultAnim = "idle";
    auto same = std::make_shared<physics::B2FixtureDef>();
    same->setShape(Actor::createBox(32, 32));
    // INHERIT_GROUP stands for the group of the body and is no difference, while the explicit
    // group 5 below is one.
    same->groupID = physics::B2Fixture::INHERIT_GROUP;
    a->shapeMap->set("idle", Actor::ShapeList{std::make_shared<Actor::FixtureDefs>(Actor::FixtureDefs{same}), nullptr});
    EXPECT_FALSE(a->defaultShapeChanged());
    same->groupID = 5;
    EXPECT_TRUE(a->defaultShapeChanged());
    // The map holds this same definition object, so edits count without storing it again. The
    // group is put back first, so the last result is due to the width alone, 30 instead of 32.
    same->groupID = physics::B2Fixture::INHERIT_GROUP;
    same->setShape(Actor::createBox(30, 32));
    EXPECT_TRUE(a->defaultShapeChanged());
}

TEST_F(ActorConstruction, PhysicsPropertiesWithAndWithoutABody) {
    auto simple = make(PhysicsMode::SIMPLE_PHYSICS);
    simple->setAngularVelocity(1);
    EXPECT_NEAR(simple->getAngularVelocity(), 1, 1e-12);
    simple->rSpeed = 0;
    // Without a body the torque goes straight into rSpeed with its sign turned: 0 - 5 = -5. Once
    // rotation is disabled the same call changes nothing; otherwise rSpeed would reach -10.
    simple->applyTorque(5);
    EXPECT_EQ(simple->rSpeed, -5);
    simple->disableRotation();
    simple->applyTorque(5);
    EXPECT_EQ(simple->rSpeed, -5);
    // Without a body, friction and mass are not kept: the setters do nothing visible and the
    // getters give 0.
    simple->setFriction(3);
    simple->setMass(3);
    EXPECT_EQ(simple->getFriction(), 0);
    EXPECT_EQ(simple->getMass(), 0);

    auto normal = make();
    normal->setFriction(0.25);
    EXPECT_FLOAT_EQ(normal->getFriction(), 0.25f);
    normal->setMass(4);  // a body built from a shape gets its mass data on first use
    EXPECT_FLOAT_EQ(normal->getMass(), 4.0f);
    // The mass is set first because an impulse changes the velocity by impulse / mass. Box2D
    // applies it at once, so the velocity can be read without stepping the world.
    normal->applyImpulseInDirection(90, 1);
    const b2Vec2 v = normal->body->get()->GetLinearVelocity();
    // 90 degrees points along positive y. The cosine of 90 degrees comes out close to 0 in
    // floating point, not exactly 0, hence the tolerance on x.
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_GT(v.y, 0);
}

}  // namespace
}  // namespace tindral::models
