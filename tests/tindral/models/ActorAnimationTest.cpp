#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Collision.h"
#include "tindral/models/actor/Sprite.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/models/collision/Masklist.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2BodyDef.h"
#include "tindral/physics/B2Fixture.h"
#include "tindral/physics/B2FixtureDef.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

using actor::Animation;

// Animations of one frame each: "box" and "same" carry identical boxes, "wide" a wider box, "two" two boxes,
// "ring" a circle; "plain" has no shapes. Frames are 20 x 10 pixels but "wide" (30 x 10), its origin off-centre.
class AnimationSwitching : public ::testing::Test {
protected:
    void SetUp() override {
        Actor::resetStatics();
        Animation::resetStatics();
        Engine::SCALE = 1;
        Engine::engine = std::make_shared<Engine>();
        Engine::engine->world = std::make_shared<physics::B2World>(b2Vec2(0, 0));
        b2AABB all;
        all.lowerBound.Set(-100, -100);
        all.upperBound.Set(100, 100);
        Engine::engine->world->setScreenBounds(all);
        sprite = std::make_shared<actor::Sprite>();
        add(0, "box", {fixture(box(1, 0.5f))}, 20, 10, 10, 5);
        add(1, "same", {fixture(box(1, 0.5f))}, 20, 10, 10, 5);
        add(2, "wide", {fixture(box(1.5f, 0.5f))}, 30, 10, 5, 5);
        add(3, "two", {fixture(box(0.5f, 0.5f)), fixture(box(0.5f, 0.5f, {1, 0}))}, 20, 10, 10, 5);
        auto ring = std::make_shared<b2CircleShape>();
        ring->m_radius = 0.5f;
        add(4, "ring", {fixture(ring)}, 20, 10, 10, 5);
        add(5, "plain", {}, 20, 10, 10, 5);
    }
    void TearDown() override {
        for (const auto& a : made) a->destroy();
        made.clear();
        Engine::engine = nullptr;
        Actor::resetStatics();
        Animation::resetStatics();
    }

    static std::shared_ptr<b2Shape> box(float hw, float hh, b2Vec2 centre = {0, 0}) {
        auto s = std::make_shared<b2PolygonShape>();
        s->SetAsBox(hw, hh, centre, 0);
        return s;
    }
    static std::shared_ptr<physics::B2FixtureDef> fixture(std::shared_ptr<b2Shape> shape) {
        auto d = std::make_shared<physics::B2FixtureDef>();
        d->setShape(std::move(shape));
        d->density = 1;
        return d;
    }
    void add(rt::Int id, const std::string& name, std::vector<std::shared_ptr<physics::B2FixtureDef>> shapes, rt::Int w,
             rt::Int h, rt::Float ox, rt::Float oy) {
        auto fixtures = std::make_shared<Animation::Fixtures>();
        for (std::size_t k = 0; k < shapes.size(); ++k) fixtures->set(static_cast<rt::Int>(k), shapes[k]);
        auto a = Animation::create(id, name, nullptr, nullptr, shapes.empty() ? nullptr : fixtures, false, false, w, h,
                                   ox, oy, std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>{10}), 1, 1, 1);
        sprite->animations->set(id, a);
    }
    // A normal-physics actor made as the engine makes scene actors, showing "box".
    std::shared_ptr<Actor> bodyActor() {
        auto def = std::make_shared<physics::B2BodyDef>();
        def->type = b2_dynamicBody;
        def->friction = 0.5;
        auto a = std::make_shared<Actor>(Engine::engine, 7, 3, 50, 50, -1, -1, -1, sprite, nullptr, nullptr, def);
        made.push_back(a);
        return a;
    }
    static std::vector<b2Fixture*> fixtures(const Actor& a) {
        std::vector<b2Fixture*> out;
        for (b2Fixture* f = a.body->get()->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
        return out;
    }

    std::shared_ptr<actor::Sprite> sprite;
    std::vector<std::shared_ptr<Actor>> made;
};

TEST_F(AnimationSwitching, FixturesAreRebuiltOnlyWhenTheShapesDiffer) {
    struct Case {
        const char* to;
        bool force, rebuilt;
        std::size_t count;
    } cases[] = {
        {"same", false, false, 1},  // identical single boxes keep the fixture
        {"wide", false, true, 1},   // a different box
        {"two", false, true, 2},    // two shapes always rebuild
        {"ring", false, true, 1},   // another kind of shape
        {"box", true, true, 1},     // forced, even for the name shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        auto a = bodyActor();
        ASSERT_EQ(a->getAnimation(), "box");
        ASSERT_EQ(fixtures(*a).size(), 1u);
        // A mark that only the old fixture carries (Box2D may give a new fixture the old one's memory).
        fixtures(*a).front()->SetFriction(0.9f);
        a->switchAnimation(c.to, c.force);
        EXPECT_EQ(a->getAnimation(), c.to);
        const auto after = fixtures(*a);
        ASSERT_EQ(after.size(), c.count);

        // Box2D gets mass and broad phase from fixtures made anew, never from a shape edited in place.
        EXPECT_GT(a->body->get()->GetMass(), 0);
        for (b2Fixture* f : after) {
            EXPECT_FLOAT_EQ(f->GetFriction(), c.rebuilt ? 0.5f : 0.9f);
            EXPECT_EQ(Actor::fromFixture(f), a.get());
        }
    }
}

// Switching between steps (from a timer, say) frees the old fixtures' records at once: no collision record of a
// step can still name them. Only a switch during a step's delivery keeps them, until it ends.
TEST_F(AnimationSwitching, SwitchingBetweenStepsKeepsNoOldFixtures) {
    auto a = bodyActor();
    auto& world = *Engine::engine->world;
    for (int i = 0; i < 200; ++i) a->switchAnimation(i % 2 == 0 ? "two" : "box");
    EXPECT_EQ(world.retiredCount(), 0u);
    world.step(0.01f, 3, 3);
    a->switchAnimation("wide");
    EXPECT_GT(world.retiredCount(), 0u) << "kept while the step's records are delivered";
    world.endDelivery();
    EXPECT_EQ(world.retiredCount(), 0u);
}

TEST_F(AnimationSwitching, SizeAndPivotFollowTheNewAnimation) {
    auto a = bodyActor();
    EXPECT_DOUBLE_EQ(a->cacheWidth, 20);
    EXPECT_DOUBLE_EQ(a->cacheHeight, 10);
    a->switchAnimation("wide");
    EXPECT_DOUBLE_EQ(a->cacheWidth, 30);
    EXPECT_DOUBLE_EQ(a->currOrigin.x, 5);
    EXPECT_DOUBLE_EQ(a->currOffset.x, -10);
    EXPECT_FLOAT_EQ(a->body->size.x, 3);
    // The wide box is moved so that its pivot, not its centre, is the body's position.
    const auto* shape = static_cast<const b2PolygonShape*>(fixtures(*a).front()->GetShape());
    float minX = 1e9f;
    for (int k = 0; k < shape->m_count; ++k) minX = std::min(minX, shape->m_vertices[k].x);
    EXPECT_NEAR(minX, -1.5f + 1.0f, 1e-5);
}

TEST_F(AnimationSwitching, UnknownOrCurrentNameChangesNothing) {
    auto a = bodyActor();
    auto shown = a->currAnimation;
    shown->setFrame(0);
    a->switchAnimation("missing");
    a->setAnimation("box");
    EXPECT_EQ(a->currAnimation, shown);
    EXPECT_EQ(a->getAnimation(), "box");
    // An animation without shapes leaves a body without fixtures rather than failing.
    a->switchAnimation("plain");
    EXPECT_TRUE(fixtures(*a).empty());
}

TEST_F(AnimationSwitching, AnActorInARegionIsReenteredAtOnce) {
    auto a = bodyActor();
    auto ring = std::make_shared<b2CircleShape>();
    ring->m_radius = 20;
    auto region = std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{ring}, nullptr);
    region->body->get()->SetTransform(b2Vec2(5, 5), 0);
    Engine::engine->world->step(0.01f, 3, 3);
    region->innerUpdate(10, false);
    ASSERT_TRUE(region->containsActor(a));
    int exits = 0;
    region->whenActorExitsListeners->push(
        rt::Function::fromLambda([&](const rt::Dynamic&, const rt::Dynamic&) { ++exits; }));
    a->switchAnimation("wide");
    region->innerUpdate(10, false);
    EXPECT_TRUE(region->containsActor(a));
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(a->regionContacts->count(), 0);
    region->destroy();
}

TEST_F(AnimationSwitching, AnimationQueriesWithoutACurrentAnimation) {
    Actor a;
    EXPECT_EQ(a.getCurrentFrame(), -1);
    EXPECT_EQ(a.getNumFrames(), -1);
    EXPECT_FALSE(a.isAnimationPlaying());
    EXPECT_EQ(a.getCurrentImage(), nullptr);
    a.setCurrentFrame(3);
    a.clearFilters();
    EXPECT_FALSE(a.isPausable());
}

// Two overlapping sensors of type 6 in a running scene; their sprite's animations "A" and "B" carry the same
// 16 x 16 box, "C" a narrower one.
class AnimationSwitchingInScene : public ::testing::Test {
protected:
    void boot() {
        namespace m = test::kit::mbs;
        game.reset();
        kit = test::kit::GameKit();
        const auto sensor = [](int id, const char* name, int w) {
            return m::Animation{.id = id,
                                .name = name,
                                .shapes = {m::AnimShape{.shape = m::Shape::box(w, 16), .groupID = 4, .sensor = true}}};
        };
        kit.sprite(5, "Blob", {sensor(0, "A", 16), sensor(1, "B", 16), sensor(2, "C", 8)});
        kit.actorType(6, "Blob", 5).groupID = 4;
        kit.game.groups = {{.id = 4, .name = "Blobs"}};
        kit.game.collisionPairs = {{4, 4}};
        kit.atlas(0, "Common", {5, 6}, true);
        auto& s = kit.scene(0, "Pair");
        s.layers = {m::Layer{.id = 0, .name = "Actors", .order = 0}};
        s.actors = {{.aid = 0, .typeID = 6, .x = 20, .y = 20, .z = 0, .orderInLayer = 0, .groupID = 4},
                    {.aid = 1, .typeID = 6, .x = 24, .y = 20, .z = 0, .orderInLayer = 1, .groupID = 4}};
        game =
            std::make_unique<test::engine::EngineHarness>(kit, test::engine::EngineHarness::Options{.render = false});
    }
    void TearDown() override { game.reset(); }

    test::kit::GameKit kit;
    std::unique_ptr<test::engine::EngineHarness> game;
};

// The contact between the two goes on across a switch to an animation with the same shape, whatever the scale and
// whether the collision listener itself switches in the middle of the step's delivery: the body keeps its fixture
// and the listener keeps getting the one record of that contact. A switch to another shape ends the contact, and
// it begins again as a new one.
TEST_F(AnimationSwitchingInScene, SameShapesKeepTheContacts) {
    struct Case {
        const char* what;
        rt::Float scale;
        const char* to;     // null: a rescale to the scale the actor has
        bool fromListener;  // made by the collision listener while the step delivers
        bool kept;
    } cases[] = {
        {"same box", 1, "B", false, true},
        {"same box, grown", 2, "B", false, true},
        {"same box, from the listener", 1, "B", true, true},
        {"the scale it has", 1, nullptr, false, true},
        {"the scale it has, grown", 2, nullptr, false, true},
        {"the scale it has, from the listener", 2, nullptr, true, true},
        {"another box", 1, "C", false, false},
        {"another box, from the listener", 1, "C", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
        auto a = game->engine().getActor(0);
        ASSERT_TRUE(a && a->body);
        const auto change = [&c, &a] {
            if (c.to) {
                a->switchAnimation(c.to);
            } else {
                a->growTo(c.scale, c.scale, 0);
            }
        };
        // Held, so that a new record cannot take the address of one that went.
        std::set<std::shared_ptr<actor::Collision>> records;
        bool changeNow = false;
        rt::Int contactsAfter = -1;
        a->collisionListeners->push(rt::Function::fromLambda([&](const rt::Dynamic& record) {
            records.insert(record.as<actor::Collision>());
            if (!changeNow) return;
            changeNow = false;
            change();
            contactsAfter = a->contactCount;
        }));
        ++a->collisionListenerCount;
        if (c.scale != 1) a->growTo(c.scale, c.scale, 0);
        game->frames(3);
        ASSERT_EQ(a->contactCount, 1);
        ASSERT_EQ(records.size(), 1u);
        ASSERT_EQ(a->body->getFixtures().size(), 1u);
        const physics::B2Fixture* fixture = a->body->getFixtures().front().get();
        const rt::Int key = *a->contacts->keys().begin();

        if (c.fromListener) {
            changeNow = true;
            game->frames(1);
            ASSERT_FALSE(changeNow) << "the listener ran";
        } else {
            change();
            contactsAfter = a->contactCount;
        }
        EXPECT_EQ(contactsAfter, c.kept ? 1 : 0);
        game->frames(3);
        ASSERT_EQ(a->contactCount, 1);
        if (c.kept) {
            EXPECT_EQ(a->body->getFixtures().front().get(), fixture);
        }
        EXPECT_EQ(*a->contacts->keys().begin() == key, c.kept);
        EXPECT_EQ(records.size(), c.kept ? 1u : 2u);
    }
}

// A collision listener that switches its actor to another shape, in the middle of the step's delivery: the
// records of that step, its own and the other actor's, still name the shapes they were made with, and the contact
// begins again with the new shape a step later.
TEST_F(AnimationSwitchingInScene, SwitchInsideACollisionListener) {
    boot();
    if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
    auto a = game->engine().getActor(0);
    auto b = game->engine().getActor(1);
    ASSERT_TRUE(a && a->body && b && b->body);
    struct Seen {
        rt::Int thisGroup, otherGroup;
        const ActorBase *thisActor, *otherActor;
    };
    std::vector<Seen> seenByA, seenByB;
    const auto watch = [](Actor& actor, std::vector<Seen>& seen, const char* switchTo) {
        actor.collisionListeners->push(rt::Function::fromLambda([&actor, &seen, switchTo](const rt::Dynamic& d) {
            auto r = d.as<actor::Collision>();
            if (switchTo && seen.empty()) actor.switchAnimation(switchTo);
            seen.push_back({r->thisShape->groupID, r->otherShape->groupID, r->thisShape->actor, r->otherShape->actor});
        }));
        ++actor.collisionListenerCount;
    };
    watch(*a, seenByA, "C");
    watch(*b, seenByB, nullptr);
    game->frames(1);
    for (int i = 0; i < 4 && seenByA.empty(); ++i) game->frames(1);
    ASSERT_FALSE(seenByA.empty());
    EXPECT_EQ(a->getAnimation(), "C");
    for (const auto* seen : {&seenByA, &seenByB}) {
        for (const Seen& s : *seen) {
            EXPECT_EQ(s.thisGroup, 4);
            EXPECT_EQ(s.otherGroup, 4);
        }
    }
    EXPECT_EQ(seenByA.front().thisActor, a.get());
    EXPECT_EQ(seenByA.front().otherActor, b.get());
    for (const Seen& s : seenByB) {
        EXPECT_EQ(s.thisActor, b.get());
        EXPECT_EQ(s.otherActor, a.get());
    }
    const auto before = seenByB.size();
    game->frames(3);
    EXPECT_EQ(a->contactCount, 1);
    EXPECT_GT(seenByB.size(), before) << "the narrower shape still touches b";
}

}  // namespace
}  // namespace tindral::models
