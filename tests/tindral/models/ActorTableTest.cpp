/*
 * Tests how the actor class behaves when it is reached by name through the reflection layer
 * instead of through typed C++ calls. Two fixed lists pin the method and static tables. The
 * fixture then builds one actor in a bare physics world, drives it through a dynamic handle and
 * checks the result on a typed pointer to the same object, which exposes the conversions between
 * the two: records to vectors, unsuitable values to null, a missing duration to its default. Tween
 * timing needs frames to pass, so the timing test builds a small game and steps a whole engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BareWorld.h"
#include "runtime/Array.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::models {
namespace {

// The expected result of listMethods, compared as a whole vector, so a method that is added,
// removed, renamed or moved in the table must change here at the same position. Static functions
// such as createBox belong to the list of statics below, while get_shape and set_shape stand here
// even though the shape is also reachable as a field. C++ accessors that the tests call directly,
// such as alpha(), have no entry.
const std::vector<std::string> ACTOR_METHODS = {"destroy",
                                                "resetListeners",
                                                "addAnim",
                                                "reloadAnimationGraphics",
                                                "initScripts",
                                                "initFromBody",
                                                "initBody",
                                                "addAnimation",
                                                "getAnimation",
                                                "setAnimation",
                                                "switchToDefaultAnimation",
                                                "isAnimationPlaying",
                                                "getCurrentFrame",
                                                "setCurrentFrame",
                                                "getNumFrames",
                                                "defaultShapeChanged",
                                                "switchAnimation",
                                                "updateChildrenPositions",
                                                "removeAttachedImages",
                                                "update",
                                                "innerUpdate",
                                                "internalUpdate",
                                                "updateDrawingMatrix",
                                                "updateTweenAlpha",
                                                "updateTweenScaleXY",
                                                "updateTweenAngle",
                                                "updateTweenXY",
                                                "updateBodyScale",
                                                "scaleBody",
                                                "checkScreenState",
                                                "handleCollisions",
                                                "addContact",
                                                "removeContact",
                                                "addRegionContact",
                                                "removeRegionContact",
                                                "getID",
                                                "getName",
                                                "getGroupID",
                                                "getLayerID",
                                                "getLayer",
                                                "getLayerName",
                                                "getLayerOrder",
                                                "getType",
                                                "isPausable",
                                                "isPaused",
                                                "pause",
                                                "unpause",
                                                "getGroup",
                                                "getIsRegion",
                                                "getIsTerrainRegion",
                                                "moveToLayer",
                                                "bringToFront",
                                                "bringForward",
                                                "sendToBack",
                                                "sendBackward",
                                                "moveToBottom",
                                                "moveToTop",
                                                "moveDown",
                                                "moveUp",
                                                "getZIndex",
                                                "setZIndex",
                                                "enableSmoothMotion",
                                                "getX",
                                                "getY",
                                                "getXCenter",
                                                "getYCenter",
                                                "getScreenX",
                                                "getScreenY",
                                                "setX",
                                                "setY",
                                                "setXY",
                                                "setXCenter",
                                                "setYCenter",
                                                "setScreenX",
                                                "setScreenY",
                                                "follow",
                                                "followWithOffset",
                                                "setOriginPoint",
                                                "getXVelocity",
                                                "getYVelocity",
                                                "setXVelocity",
                                                "setYVelocity",
                                                "setVelocity",
                                                "accelerateX",
                                                "accelerateY",
                                                "accelerate",
                                                "getAngle",
                                                "getAngleInDegrees",
                                                "setAngle",
                                                "rotate",
                                                "getAngularVelocity",
                                                "setAngularVelocity",
                                                "changeAngularVelocity",
                                                "push",
                                                "pushInDirection",
                                                "applyImpulse",
                                                "applyImpulseInDirection",
                                                "applyTorque",
                                                "getWidth",
                                                "getHeight",
                                                "getPhysicsWidth",
                                                "getPhysicsHeight",
                                                "getBody",
                                                "enableRotation",
                                                "disableRotation",
                                                "setIgnoreGravity",
                                                "ignoresGravity",
                                                "getFriction",
                                                "getBounciness",
                                                "getMass",
                                                "getAngularMass",
                                                "getLinearDamping",
                                                "getAngularDamping",
                                                "setFriction",
                                                "setBounciness",
                                                "setMass",
                                                "setAngularMass",
                                                "setLinearDamping",
                                                "setAngularDamping",
                                                "isMouseOver",
                                                "isMouseHover",
                                                "isMouseDown",
                                                "isMousePressed",
                                                "isMouseReleased",
                                                "cancelTweens",
                                                "fadeTo",
                                                "growTo",
                                                "spinTo",
                                                "moveTo",
                                                "spinBy",
                                                "moveBy",
                                                "drawImage",
                                                "getCurrentImage",
                                                "enableActorDrawing",
                                                "disableActorDrawing",
                                                "drawsImage",
                                                "setFilter",
                                                "clearFilters",
                                                "setBlendMode",
                                                "resetBlendMode",
                                                "addBehavior",
                                                "hasBehavior",
                                                "enableBehavior",
                                                "disableBehavior",
                                                "isBehaviorEnabled",
                                                "enableAllBehaviors",
                                                "getValue",
                                                "setValue",
                                                "shout",
                                                "say",
                                                "setActorValue",
                                                "getActorValue",
                                                "hasActorValue",
                                                "registerListener",
                                                "removeAllListeners",
                                                "anchorToScreen",
                                                "unanchorFromScreen",
                                                "isAnchoredToScreen",
                                                "makeAlwaysSimulate",
                                                "makeSometimesSimulate",
                                                "alwaysSimulates",
                                                "die",
                                                "isDying",
                                                "isAlive",
                                                "isOnScreen",
                                                "isInScene",
                                                "getLastCollidedActor",
                                                "killSelfAfterLeavingScreen",
                                                "toString",
                                                "addRectangularShape",
                                                "addCircularShape",
                                                "addVertex",
                                                "addPolygonalShape",
                                                "createFixture",
                                                "getLastCreatedFixture",
                                                "setLocation",
                                                "get_shape",
                                                "set_shape",
                                                "collide",
                                                "collideTypes",
                                                "collideWith",
                                                "collideInto",
                                                "clearCollisionInfoList",
                                                "disposeRemovedCollisionInfo",
                                                "clearCollidedList",
                                                "addCollision",
                                                "alreadyCollided",
                                                "resetReal",
                                                "adjustByWidth",
                                                "adjustByHeight",
                                                "getAllCollisionInfo",
                                                "moveActorBy",
                                                "moveActorTo",
                                                "moveActorTowards",
                                                "moveCollideX",
                                                "moveCollideY",
                                                "fillCollisionInfo",
                                                "handleCollisionsSimple"};

TEST(ActorTable, OperationsAndStaticsInDeclarationOrder) {
    EXPECT_EQ(Actor::staticClass().listMethods(), ACTOR_METHODS);
    // Static variables and static functions share one list: recycledAnimation is data, while
    // createBox is called to make a shape.
    EXPECT_EQ(Actor::staticClass().listStatics(),
              (std::vector<std::string>{"GROUP_OFFSET", "recycledAnimation", "lastCollided", "manifold", "resetStatics",
                                        "createBox", "scaleShape"}));
}

// An actor with a body in a world of its own.
class ActorByName : public tindral::test::BareWorld {
protected:
    // The base runs first because it puts in place the engine that the Actor constructor is given.
    // The actor has id 5, group 3, position 0, 0 and a size of 20 by 20 pixels. No shape is
    // passed, so it gets a box body of that size, which the tests below rely on.
    void SetUp() override {
        BareWorld::SetUp();
        actor = std::make_shared<Actor>(Engine::engine, 5, 3, 0, 0, -1, 20, 20);
        self = rt::Dynamic(actor);
    }
    void TearDown() override {
        actor = nullptr;
        BareWorld::TearDown();
    }
    // Passes the arguments on as dynamic values; turning them into C++ types is left to the
    // reflection layer, which is what these tests examine.
    rt::Dynamic call(const char* name, std::vector<rt::Dynamic> args = {}) {
        return rt::reflect::callMethod(self, name, args);
    }
    // Gives 0 without a body, so a lost body shows as a changed count and not as a crash.
    std::size_t fixtures() const { return actor->body ? actor->body->getFixtures().size() : 0; }

    std::shared_ptr<Actor> actor;
    rt::Dynamic self;
};

// A field can be reachable by name without being listed. Both directions convert: reading a b2Vec2
// gives an object with x and y, and writing takes a record with those names.
TEST_F(ActorByName, ZeroIsAFieldOutsideTheList) {
    namespace r = rt::reflect;
    const auto fields = Actor::staticClass().listFields();
    EXPECT_EQ(std::find(fields.begin(), fields.end(), "zero"), fields.end());
    EXPECT_EQ(r::field(r::field(self, "zero"), "x"), rt::Dynamic(0));
    EXPECT_TRUE(
        r::setField(self, "zero", rt::Dynamic(rt::Record::make({{"x", rt::Dynamic(2)}, {"y", rt::Dynamic(-3)}}))));
    EXPECT_EQ(actor->zero, b2Vec2(2, -3));
    EXPECT_EQ(r::field(r::field(self, "zero"), "y"), rt::Dynamic(-3));
    // Unlike zero, dummy is a listed field, and it takes the same conversion. The record has no x;
    // it is still accepted, and x is 0 afterwards.
    EXPECT_TRUE(r::setField(self, "dummy", rt::Dynamic(rt::Record::make({{"y", rt::Dynamic(1.5)}}))));
    EXPECT_EQ(actor->dummy, b2Vec2(0, 1.5));
}

// A polygon built by name through addVertex becomes a fixture of the body.
TEST_F(ActorByName, VerticesAndPolygonsMakeFixtures) {
    ASSERT_TRUE(actor->body);
    // Set by hand because the coordinates expected below rest on them: half the size is 10 pixels
    // on both axes and no offset comes in.
    actor->cacheWidth = actor->cacheHeight = 20;
    actor->currOffset = {0, 0};
    const std::size_t before = fixtures();
    // addVertex appends to the array it is handed, so the dynamic wrapper must refer to this
    // array. With a copy the length would stay 0.
    auto vertices = rt::DynamicArray::make();
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}})
        call("addVertex", {rt::Dynamic(vertices), rt::Dynamic(x), rt::Dynamic(y)});
    // Three points are the fewest a Box2D polygon can have, so a lost vertex would also spoil the
    // fixture made below.
    ASSERT_EQ(vertices->length(), 3);
    // Pixels from the box's top-left, in physics units from its centre.
    EXPECT_EQ(rt::reflect::field(vertices->get(0), "x"), rt::Dynamic(-1));
    // Half the width is taken off and ten pixels make one unit: x = 0 gives (0 - 10) / 10 = -1,
    // and x = 10 gives (10 - 10) / 10 = 0.
    EXPECT_EQ(rt::reflect::field(vertices->get(1), "x"), rt::Dynamic(0));
    call("addPolygonalShape", {rt::Dynamic(vertices)});
    EXPECT_EQ(fixtures(), before + 1);
    // A null list is an error and not a silent no-op, because there is no array to append to.
    EXPECT_THROW(call("addVertex", {rt::Dynamic(), rt::Dynamic(0), rt::Dynamic(0)}), rt::TextError);
}

// Box2D values do not exist by name: their arguments arrive as null and change nothing, their results read null.
TEST_F(ActorByName, Box2DOperationsTakeAndGiveNothing) {
    ASSERT_TRUE(actor->body);
    // The actor starts with the fixture of its box. Should initFromBody take its null argument for
    // a new body, fixtures() would drop to 0 and the comparison after the loop would fail.
    const std::size_t before = fixtures();
    // The number 7 cannot become a contact, a fixture definition or a body. The call still goes
    // through, with null, so the operations have to check their argument before they touch the
    // contact maps or the body.
    for (const char* name :
         {"addContact", "removeContact", "addRegionContact", "removeRegionContact", "createFixture", "initFromBody"}) {
        EXPECT_TRUE(call(name, {rt::Dynamic(7)}).isNull()) << name;
    }
    // The counter and the map are separate state, so both are checked: a null key stored in the
    // map alone would leave the counter at 0.
    EXPECT_EQ(actor->contactCount, 0);
    EXPECT_EQ(actor->contacts->count(), 0);
    EXPECT_EQ(fixtures(), before);
    // The body does exist, as the start of the test asserts. Null is how it looks by name, not a
    // sign that it is gone.
    EXPECT_TRUE(call("getBody").isNull());
    EXPECT_TRUE(call("getLastCreatedFixture").isNull());
    // Reading a method as a field gives a function value. Two of them must differ when the methods
    // differ, even though calling either one gives null.
    EXPECT_NE(rt::reflect::field(self, "getBody"), rt::reflect::field(self, "getLastCreatedFixture"));
    EXPECT_NE(rt::reflect::field(self, "addContact"), rt::reflect::field(self, "removeContact"));
}

// Left out or null, a tween's duration is a second: the tween starts and keeps running.
TEST_F(ActorByName, TweensKeepTheirDefaultDuration) {
    ASSERT_TRUE(actor->tweenProps);
    // The cases below keep raw pointers to tweens that the actor's tweenProps owns, so they hold
    // as long as the actor keeps those tweens.
    const auto& t = *actor->tweenProps;
    struct Case {
        const char* name;
        std::vector<rt::Dynamic> args;
        const utils::motion::TweenObject* tween;
    };
    // Both forms of a missing duration occur: moveTo, spinTo, fadeTo and growTo leave the argument
    // out, while moveBy and spinBy pass an explicit null. A null turned into the number 0 would
    // give a duration of 0 instead of the default.
    const Case cases[] = {
        {"moveTo", {rt::Dynamic(10), rt::Dynamic(20)}, t.xy.get()},
        {"moveBy", {rt::Dynamic(1), rt::Dynamic(2), rt::Dynamic()}, t.xy.get()},
        {"spinTo", {rt::Dynamic(90)}, t.angle.get()},
        {"spinBy", {rt::Dynamic(45), rt::Dynamic()}, t.angle.get()},
        {"fadeTo", {rt::Dynamic(0)}, t.alpha.get()},
        {"growTo", {rt::Dynamic(2), rt::Dynamic(3)}, t.realScaleXY.get()},
    };
    // The cases run on one actor without a reset, so moveBy starts on the xy tween that moveTo has
    // just set going, and spinBy likewise follows spinTo. The checks come directly after each
    // call, before a later case can change a shared tween.
    for (const Case& c : cases) {
        call(c.name, c.args);
        EXPECT_EQ(c.tween->duration, 1000) << c.name;
        EXPECT_TRUE(c.tween->active && !c.tween->finished) << c.name;
    }
}

// By name the shape is the mask property: writing it detaches the old mask and attaches the new one.
TEST_F(ActorByName, TheShapeIsTheMaskProperty) {
    namespace r = rt::reflect;
    // The test holds its own references to both masks, so their parent can still be read after the
    // actor has let go of them.
    auto first = std::make_shared<collision::Hitbox>(4, 4), second = std::make_shared<collision::Hitbox>(6, 6);
    EXPECT_TRUE(r::setField(self, "shape", rt::Dynamic(first)));
    EXPECT_EQ(actor->get_shape(), first);
    EXPECT_EQ(first->parent, actor.get());
    EXPECT_TRUE(r::setField(self, "shape", rt::Dynamic(second)));
    EXPECT_EQ(r::field(self, "shape"), rt::Dynamic(second));
    // Replacing must clear the old mask's back pointer, or it would go on naming an actor that no
    // longer uses it.
    EXPECT_EQ(first->parent, nullptr);
    EXPECT_EQ(second->parent, actor.get());
    // The write still returns true, since the name exists. The unsuitable value becomes null and
    // replaces the mask, so the second one is detached as well and not kept as a fallback.
    EXPECT_TRUE(r::setField(self, "shape", rt::Dynamic(7)));  // not a mask: none
    EXPECT_TRUE(r::field(self, "shape").isNull());
    EXPECT_EQ(second->parent, nullptr);
}

// Called by name without a duration, the four tweens of a running actor take a second of game time: halfway
// after half a second, at their targets after a second.
TEST(ActorTweensByName, LastASecondWithoutADuration) {
    namespace m = test::kit::mbs;
    // The ids tie the pieces together: actor type 6 uses sprite 5, the atlas lists both, and the
    // scene places an actor of type 6. The content must be complete before the harness is built
    // from the kit.
    test::kit::GameKit kit;
    kit.sprite(5, "Box", {m::Animation{.id = 0, .name = "Idle"}});
    kit.actorType(6, "Box", 5);
    kit.atlas(0, "Common", {5, 6}, true);
    // A reference into the kit, so the layers and actors set below become part of the scene that
    // the game loads.
    auto& s = kit.scene(0, "Still");
    s.layers = {m::Layer{.id = 0, .name = "Actors", .order = 0}};
    s.actors = {{.aid = 0, .typeID = 6, .x = 20, .y = 30, .z = 0}};
    test::engine::EngineHarness game(kit, test::engine::EngineHarness::Options{.render = false});
    auto a = game.engine().getActor(0);
    ASSERT_TRUE(a);

    // A call by name, a way to read the value it changes, and both ends of that value's range. One
    // value per tween is followed: the y of moveTo and the vertical scale of growTo are not read.
    struct Case {
        const char* name;
        std::vector<rt::Dynamic> args;
        std::function<rt::Float()> value;
        rt::Float end;
        rt::Float start = 0;
    };
    Case cases[] = {
        {"moveTo", {rt::Dynamic(60), rt::Dynamic(50)}, [&] { return a->getX(false); }, 60},
        {"spinTo", {rt::Dynamic(90)}, [&] { return a->getAngleInDegrees(); }, 90},
        {"fadeTo", {rt::Dynamic(0)}, [&] { return a->alpha(); }, 0},
        {"growTo", {rt::Dynamic(2), rt::Dynamic(3)}, [&] { return a->realScaleX; }, 2},
    };
    // The start is measured, not assumed, and must differ from the end, because the progress below
    // divides by end - start. The four calls use different tweens, so they can run side by side in
    // the same frames.
    for (Case& c : cases) {
        c.start = c.value();
        ASSERT_NE(c.start, c.end) << c.name;
        Actor::staticClass().callMethod(*a, c.name, c.args);
    }
    game.frames(32);  // 512 ms
    for (const Case& c : cases) {
        // The share of the way done, for rising and falling values alike: x going from 20 to 60
        // and now at 40 gives 20 / 40 = 0.5, and a fade from 1 to 0 now at 0.5 gives -0.5 / -1 =
        // 0.5.
        const rt::Float done = (c.value() - c.start) / (c.end - c.start);
        // The range is wide around 0.512, so a frame more or less does not matter, while a tween
        // that did not start gives 0 and one that jumped to its end gives 1, and both fail.
        EXPECT_GT(done, 0.3) << c.name;
        EXPECT_LT(done, 0.7) << c.name;
    }
    // 36 more frames of 16 ms make 68 * 16 = 1088 ms in total, 88 ms past the full second, so the
    // tweens are over and the values must rest at their targets.
    game.frames(36);  // 1088 ms
    for (const Case& c : cases) EXPECT_NEAR(c.value(), c.end, 1e-4) << c.name;
}

TEST_F(ActorByName, ListenersAreRecordedByName) {
    auto list = Actor::ListenerList::make();
    const rt::Function f = rt::Function::fromLambda([] {});
    // The function is registered with its list first and pushed afterwards, so removal works on
    // the list as it stands later. The list must arrive as the same object: had the conversion
    // copied it, the length below would stay 1.
    call("registerListener", {rt::Dynamic(list), rt::Dynamic(f)});
    list->push(f);
    call("removeAllListeners");
    EXPECT_EQ(list->length(), 0);
}

}  // namespace
}  // namespace tindral::models
