// The engine's actor registry and per-type pool, joints, and the clean-up of a scene's bodies and joints.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Terrain.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2Joint.h"
#include "tindral/physics/B2World.h"

namespace scripts {

// An actor script that notes its actor's start: its init, then the created listener that its init registers.
class ActorStartProbe : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorStartProbe)

    void init() override {
        const tindral::models::Actor* who = actor.get();
        log.emplace_back("init", who);
        addWhenCreatedListener(actor, listener([who] { log.emplace_back("created", who); }));
    }
    static inline std::vector<std::pair<std::string, const tindral::models::Actor*>> log;
};

}  // namespace scripts

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorStartProbe)
    SCRIPT_OWNER();
TINDRAL_SCRIPT_END()

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using models::Actor;

bool inGroup(const models::actor::Group& group, const std::shared_ptr<Actor>& actor) {
    for (const auto& a : group.list) {
        if (a.get() == static_cast<models::ActorBase*>(actor.get())) return true;
    }
    return false;
}

class EngineActors : public KitGame {
protected:
    std::shared_ptr<models::actor::ActorType> type(int id) {
        return Data::get()->resources->get(id).as<models::actor::ActorType>();
    }
};

TEST_F(EngineActors, PoolReusesFreeActorsInOrderAndForgetsRemovedOnes) {
    auto k = kit::GameKit::sample();
    k.scenes[0].actors[1].aid = 12;
    boot(std::move(k));
    Engine& e = engine();
    EXPECT_EQ(e.nextID, 12);
    auto enemy = type(4);
    ASSERT_TRUE(enemy);
    auto a = e.createActorOfType(enemy, 10.9, -3.7, 1);
    auto b = e.createActorOfType(enemy, 0, 0, 1);
    EXPECT_EQ(a->ID, 13);
    EXPECT_EQ(b->ID, 14);
    EXPECT_EQ(a->layer.get(), e.getLayerById(1).get());
    auto group = e.getGroup(4);
    ASSERT_TRUE(group);
    EXPECT_TRUE(inGroup(*group, a));

    e.recycleActor(a);
    e.recycleActor(b);
    EXPECT_EQ(e.getActor(13), nullptr);
    EXPECT_TRUE(e.getActorsOfType(enemy)->contains(a));
    EXPECT_FALSE(inGroup(*group, a));
    EXPECT_EQ(a->layer, nullptr);

    EXPECT_EQ(e.getRecycledActorOfTypeOnLayer(enemy, 5, 5, 1), a);
    EXPECT_EQ(e.getActor(13), a);
    EXPECT_TRUE(inGroup(*group, a));
    EXPECT_EQ(e.getRecycledActorOfTypeOnLayer(enemy, 5, 5, 1), b);
    auto c = e.getRecycledActorOfTypeOnLayer(enemy, 5, 5, 1);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(e.getRecycledActorsOfType(enemy)->length(), 4);  // the scene's enemy and three made here

    e.removeActor(b);
    EXPECT_FALSE(e.getActorsOfType(enemy)->contains(b));
    EXPECT_FALSE(e.getRecycledActorsOfType(enemy)->contains(b));
    EXPECT_FALSE(inGroup(*group, b));
    EXPECT_TRUE(b->destroyed);
    e.recycleActor(c);
    e.optimizePool();
    EXPECT_FALSE(e.getRecycledActorsOfType(enemy)->contains(c));
    EXPECT_EQ(e.getRecycledActorsOfType(enemy)->length(), 2);
    // the list handed out is the engine's own, read only
    EXPECT_EQ(e.getActorsOfType(enemy).get(), e.actorsOfType->get(4).get());
    EXPECT_EQ(e.getRecycledActorsOfType(type(2))->length(), 1);

    auto mark = game->mark();
    EXPECT_EQ(e.createActorOfType(nullptr, 0, 0, 0), nullptr);
    EXPECT_TRUE(e.getActorsOfType(nullptr)->empty());
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Tried to create actor with null or invalid type."), std::string::npos);
    EXPECT_NE(lines[1].find("Error: getActorsOfType was passed a null type"), std::string::npos);
}

// A pooled actor comes back as a new one would be: at the place asked for (its body too), still, upright and
// opaque, without the listeners of its last life.
TEST_F(EngineActors, AReusedActorStartsAfreshAtThePlaceAskedFor) {
    boot(kit::GameKit::sample());
    Engine& e = engine();
    auto enemy = type(4);
    ASSERT_TRUE(enemy);
    auto a = e.createActorOfType(enemy, 10, 20, 1);
    ASSERT_TRUE(a->body);
    a->setXVelocity(30);
    a->setAngle(1.2, true);
    a->setAlpha(0.3);
    int killed = 0;
    a->whenKilledListeners->push(rt::Function::fromLambda([&killed] { ++killed; }));
    game->advance(16);

    e.recycleActor(a);
    EXPECT_EQ(killed, 1);
    EXPECT_GT(a->body->get()->GetPosition().x, 10000) << "a free actor's body is far off the stage";
    EXPECT_EQ(e.getRecycledActorOfTypeOnLayer(enemy, 40, 50, 1), a);
    EXPECT_DOUBLE_EQ(a->getX(), 40);
    EXPECT_DOUBLE_EQ(a->getY(), 50);
    auto fresh = e.createActorOfType(enemy, 40, 50, 1);
    EXPECT_NEAR(a->body->get()->GetPosition().x, fresh->body->get()->GetPosition().x, 1e-4);
    EXPECT_NEAR(a->body->get()->GetPosition().y, fresh->body->get()->GetPosition().y, 1e-4);
    EXPECT_FLOAT_EQ(a->body->get()->GetLinearVelocity().x, 0);
    EXPECT_DOUBLE_EQ(a->getAngle(), 0);
    EXPECT_DOUBLE_EQ(a->alpha(), 1);
    EXPECT_EQ(a->whenKilledListeners->length(), 0);
    game->advance(16);
    EXPECT_NEAR(a->getX(), 40, 0.5) << "it stays where it was put";
}

TEST_F(EngineActors, CleanupFreesEveryBodyAndJointOnce) {
    auto k = kit::GameKit::sample();
    k.scene(1, "Second");
    auto& level = k.scenes[0];
    level.actors.push_back({.aid = 2, .typeID = 4, .x = 48, .y = 16, .z = 1, .groupID = 4});
    level.joints = {{.kind = m::Joint::Stick, .id = 1, .actor1 = 1, .actor2 = 2, .damping = 0.5, .frequency = 4},
                    {.kind = m::Joint::Hinge, .id = 2, .actor1 = 0},
                    {.kind = m::Joint::Sliding, .id = 3, .actor1 = 2, .actor2 = 0}};
    boot(std::move(k));
    Engine& e = engine();
    if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
    ASSERT_TRUE(e.world);
    EXPECT_EQ(e.joints->count(), 3);
    auto stick = e.getJoint(1);
    ASSERT_TRUE(stick && stick->joint);
    auto* distance = static_cast<b2DistanceJoint*>(stick->joint);
    // The data's damping and frequency are not passed on: the stick is rigid at the length it was made with.
    EXPECT_EQ(distance->GetStiffness(), 0);
    EXPECT_EQ(distance->GetDamping(), 0);
    EXPECT_EQ(distance->GetMinLength(), distance->GetLength());
    EXPECT_EQ(distance->GetMaxLength(), distance->GetLength());

    // Taking one actor out frees its body and forgets the joints Box2D frees with it.
    auto third = e.getActor(2);
    ASSERT_TRUE(third && third->body);
    e.removeActor(third);
    EXPECT_EQ(e.getJoint(1), nullptr);
    EXPECT_EQ(e.getJoint(3), nullptr);
    EXPECT_EQ(stick->joint, nullptr);
    EXPECT_EQ(e.joints->count(), 1);
    e.destroyJoint(stick);  // a joint already gone is left alone

    auto world = e.world;
    std::vector<std::shared_ptr<Actor>> actors;
    for (const auto& a : e.allActors->values()) actors.push_back(a);
    const std::size_t bodies = world->bodyCount();
    EXPECT_GE(bodies, actors.size());
    EXPECT_EQ(world->get().GetJointCount(), 1);
    e.switchScene(1, nullptr, nullptr);
    game->advance(16);
    EXPECT_EQ(e.scene->ID, 1);
    EXPECT_EQ(world->bodyCount(), 0u);
    EXPECT_EQ(world->get().GetBodyCount(), 0);
    EXPECT_EQ(world->get().GetJointCount(), 0);
    for (const auto& a : actors) {
        EXPECT_TRUE(a->destroyed);
        EXPECT_EQ(a->body, nullptr);
    }
    EXPECT_NE(e.world, world);
}

TEST_F(EngineActors, JointsTakeTheirIDsPlaceAndCopyTheirVectors) {
    auto k = kit::GameKit::sample();
    boot(std::move(k));
    Engine& e = engine();
    if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
    auto ship = e.getActor(0);
    auto enemy = e.getActor(1);
    ASSERT_TRUE(ship && ship->body && enemy && enemy->body);
    auto seven = e.createStickJoint(ship->body, enemy->body, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(e.getJoint(7), seven);
    const int jointsBefore = e.world->get().GetJointCount();
    auto mark = game->mark();
    auto hinge7 = e.createHingeJoint(ship->body, nullptr, nullptr, 7);
    ASSERT_TRUE(hinge7 && hinge7->joint);
    EXPECT_EQ(e.getJoint(7), hinge7);
    EXPECT_TRUE(game->tracesSince(mark).empty());
    EXPECT_EQ(e.world->get().GetJointCount(), jointsBefore + 1) << "the stick still joins its bodies";
    ASSERT_TRUE(seven->joint);

    const b2Vec2 dir(0, 3);
    auto slide = e.createSlidingJoint(enemy->body, nullptr, &dir, -1, false, true, false, -50, 50);
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->ID, 8);
    auto* prismatic = static_cast<b2PrismaticJoint*>(slide->joint);
    EXPECT_FLOAT_EQ(prismatic->GetLowerLimit(), -5);
    EXPECT_FLOAT_EQ(prismatic->GetUpperLimit(), 5);
    EXPECT_FLOAT_EQ(prismatic->GetLocalAxisA().y, 1);
    EXPECT_FLOAT_EQ(dir.y, 3);

    // the default hinge anchor is the body's centre itself
    auto hinge = e.createHingeJoint(ship->body);
    ASSERT_TRUE(hinge);
    const b2Vec2 anchor = hinge->joint->GetAnchorA();
    const b2Vec2 centre = ship->body->get()->GetWorldCenter();
    EXPECT_NEAR(anchor.x, centre.x, 1e-4);
    EXPECT_NEAR(anchor.y, centre.y, 1e-4);
    e.destroyJoint(seven);
    EXPECT_EQ(seven->joint, nullptr);
    EXPECT_EQ(e.getJoint(7), hinge7) << "the joint filed under 7 is not the one destroyed";
    EXPECT_EQ(e.nextJointID(), 10);
    e.destroyJoint(hinge7);
    EXPECT_EQ(e.getJoint(7), nullptr);
}

// Scene data that gives two regions, terrain regions or joints one ID: the scene files them by ID, so the later
// one is the one the engine builds and finds. A joint made at run time under an ID in use takes its place in the
// table; the earlier joint stays in the world until the scene's clean-up.
TEST_F(EngineActors, ALaterObjectTakesTheIDOfAnEarlierOne) {
    auto k = kit::GameKit::sample();
    k.scene(1, "Second");
    auto& level = k.scenes[0];
    level.regions = {{.id = 3, .name = "First", .x = 10, .y = 10}, {.id = 3, .name = "Second", .x = 10, .y = 60}};
    level.terrainRegions = {{.id = 2, .name = "RockA", .x = 1, .y = 6}, {.id = 2, .name = "RockB", .x = 5, .y = 6}};
    level.joints = {{.kind = m::Joint::Stick, .id = 1, .actor1 = 0, .actor2 = 1},
                    {.kind = m::Joint::Hinge, .id = 1, .actor1 = 1}};
    boot(std::move(k));
    Engine& e = engine();
    if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
    ASSERT_TRUE(e.getRegion(3) && e.getTerrainRegion(2) && e.getJoint(1));
    EXPECT_EQ(e.getRegion(3)->getName(), "Second");
    EXPECT_EQ(e.getTerrainRegion(2)->getName(), "RockB");
    EXPECT_EQ(e.getJoint(1)->joint->GetType(), e_revoluteJoint);
    EXPECT_EQ(e.regions->count(), 1);
    EXPECT_EQ(e.terrainRegions->count(), 1);
    EXPECT_EQ(e.world->get().GetJointCount(), 1);

    auto hinge = e.getJoint(1);
    auto stick = e.createStickJoint(e.getActor(0)->body, e.getActor(1)->body, 1);
    ASSERT_TRUE(stick);
    EXPECT_EQ(e.getJoint(1), stick);
    EXPECT_EQ(e.world->get().GetJointCount(), 2) << "the earlier joint is still in the world";
    EXPECT_TRUE(hinge->joint);
    game->frames(3);
    e.switchScene(1, nullptr, nullptr);
    game->advance(16);
    EXPECT_EQ(hinge->joint, nullptr) << "the clean-up lets the earlier joint go with the world";
    EXPECT_EQ(stick->joint, nullptr);
}

// LeakSanitizer checks the rest at exit: nothing a scene builds may survive its clean-up in a cycle.
TEST_F(EngineActors, ReloadingAScene) {
    auto k = kit::GameKit::sample();
    k.scenes[0].joints = {{.kind = m::Joint::Stick, .id = 1, .actor1 = 0, .actor2 = 1}};
    k.scenes[0].regions = {{.id = 0, .name = "Zone", .x = 10, .y = 10}};
    k.scenes[0].terrainRegions = {{.id = 0, .name = "Rock", .x = 40, .y = 60}};
    k.scenes[0].terrain = {{.position = {0, 120}, .points = {{0, 0}, {80, 0}, {80, 8}, {0, 8}}}};
    k.scene(1, "Second") = k.scenes[0];
    k.scenes[1].id = 1;
    k.tiles[1] = k.tiles[0];
    boot(std::move(k));
    Engine& e = engine();
    for (int i = 0; i < 20; ++i) {
        game->frames(3);
        e.switchScene(1 - e.scene->ID, nullptr, nullptr);
        game->advance(16);
        ASSERT_EQ(e.allActors->count(), 2) << i;
        EXPECT_EQ(e.scene->ID, i % 2 == 0 ? 1 : 0);
    }
}

// Types 10 (normal physics) and 11 (minimal physics), both with the start probe; scene 0 places one of each, scene 1
// is empty.
kit::GameKit startKit() {
    kit::GameKit k;
    scripts::ActorStartProbe::staticClass();
    k.behavior(30, "Start", "scripts.ActorStartProbe");
    k.sprite(1, "Box");
    k.actorType(10, "Normal", 1).snippets = {{.id = 30}};
    auto& minimal = k.actorType(11, "Minimal", 1);
    minimal.physicsMode = 2;
    minimal.snippets = {{.id = 30}};
    k.atlas(0, "Common", {1, 10, 11}, true);
    for (int id : {0, 1}) {
        auto& s = k.scene(id, id == 0 ? "Placed" : "Next");
        s.layers = {m::Layer{.id = 0, .name = "Actors", .order = 0}};
    }
    k.scenes[0].actors = {{.aid = 0, .typeID = 10, .x = 10, .y = 10, .z = 0, .orderInLayer = 0},
                          {.aid = 1, .typeID = 11, .x = 40, .y = 10, .z = 0, .orderInLayer = 1}};
    return k;
}

// However an actor comes to life (placed by the scene, created, taken from the pool, or queued for the next
// scene) it starts the same way: its scripts, then its created listeners, with collision handling on. An actor in
// minimal physics runs no script and handles no collisions.
TEST_F(EngineActors, EveryWayOfComingToLifeStartsTheActorItself) {
    auto& log = scripts::ActorStartProbe::log;
    log.clear();
    boot(startKit());
    Engine& e = engine();
    auto normal = type(10), minimal = type(11);
    ASSERT_TRUE(normal && minimal);
    using Log = std::vector<std::pair<std::string, const Actor*>>;
    auto startOf = [&log](const std::shared_ptr<Actor>& a) {
        Log mine;
        for (const auto& entry : log) {
            if (entry.second == a.get()) mine.push_back(entry);
        }
        return mine;
    };
    auto expectStarted = [&](const char* how, const std::shared_ptr<Actor>& a) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(a);
        if (a->physicsMode == 2) {
            EXPECT_TRUE(startOf(a).empty());
            EXPECT_FALSE(a->handlesCollisions);
        } else {
            EXPECT_EQ(startOf(a), (Log{{"init", a.get()}, {"created", a.get()}}));
            EXPECT_TRUE(a->handlesCollisions);
        }
    };

    expectStarted("placed in the scene", e.getActor(0));
    expectStarted("placed in the scene", e.getActor(1));

    std::vector<std::shared_ptr<Actor>> made;
    for (const auto& t : {normal, minimal}) {
        made.push_back(e.createActorOfType(t, 20, 40, 0));
        expectStarted("created", made.back());
    }

    for (const auto& a : made) {
        e.recycleActor(a);
        // As the step leaves an actor that died while it touched something.
        a->handlesCollisions = false;
    }
    log.clear();
    for (const auto& a : made) {
        ASSERT_EQ(e.getRecycledActorOfTypeOnLayer(a->type, 30, 60, 0), a);
        expectStarted("taken from the pool", a);
    }

    e.createActorInNextScene(normal, 10, 80, 0);
    e.createActorInNextScene(minimal, 40, 80, 0);
    log.clear();
    e.switchScene(1, nullptr, nullptr);
    game->advance(16);
    ASSERT_EQ(e.scene->ID, 1);
    for (const auto& t : {normal, minimal}) {
        auto queued = e.getActorsOfType(t);
        ASSERT_EQ(queued->length(), 1);
        expectStarted("queued for the next scene", queued->get(0));
    }
}

// Types 20 ("Pinned", 16 x 16 with its origin at the top-left corner) and 21 ("Centred", 32 x 16 with its origin at
// the frame centre); every instance stands on its own row, far from the others.
TEST_F(EngineActors, AnInstanceLoadsTurnedAndScaledAsTheSceneLaidItOut) {
    struct Case {
        const char* what;
        int typeID;
        double angle, scaleX, scaleY;
        // Where the pivot (the origin point) ends, from the instance's top-left corner.
        double pivotX, pivotY;
    } cases[] = {
        {"as drawn", 20, 0, 1, 1, 0, 0},
        // The frame turns about its centre (8, 8): the corner origin swings to the top-right.
        {"turned", 20, 90, 1, 1, 16, 0},
        // The frame grows about the origin, so the origin moves out for the frame centre to stay put.
        {"stretched", 20, 0, 2, 1, -8, 0},
        {"turned and scaled", 20, 90, 2, 2, 24, -8},
        // With the origin at the centre there is nothing to move.
        {"centred, turned and scaled", 21, 90, 2, 2, 16, 8},
    };
    kit::GameKit k;
    const auto box = [](int w, int h, int originX, int originY) {
        return m::Animation{.id = 0,
                            .name = "Idle",
                            .width = w,
                            .height = h,
                            .originX = originX,
                            .originY = originY,
                            .shapes = {m::AnimShape{.shape = m::Shape::box(w, h), .sensor = true}}};
    };
    k.sprite(1, "Pinned", {box(16, 16, 0, 0)});
    k.sprite(2, "Centred", {box(32, 16, 16, 8)});
    k.actorType(20, "Pinned", 1);
    k.actorType(21, "Centred", 2);
    k.atlas(0, "Common", {1, 2, 20, 21}, true);
    auto& s = k.scene(0, "Laid out");
    s.width = 320;
    s.height = 480;
    s.layers = {m::Layer{.id = 0, .name = "Actors", .order = 0}};
    int row = 0;
    for (const auto& c : cases) {
        s.actors.push_back({.aid = row,
                            .typeID = c.typeID,
                            .x = 100,
                            .y = 40 + 80 * row,
                            .z = 0,
                            .orderInLayer = row,
                            .angle = c.angle,
                            .scaleX = c.scaleX,
                            .scaleY = c.scaleY});
        ++row;
    }
    boot(std::move(k));
    if (Engine::NO_PHYSICS) GTEST_SKIP() << "the kit runs without physics";
    Engine& e = engine();
    row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = e.getActor(row);
        ASSERT_TRUE(a && a->body);
        const b2Body& body = *a->body->get();
        EXPECT_NEAR(body.GetPosition().x * Engine::physicsScale, 100 + c.pivotX, 1e-3);
        EXPECT_NEAR(body.GetPosition().y * Engine::physicsScale, 40 + 80 * row + c.pivotY, 1e-3);
        EXPECT_NEAR(a->getAngleInDegrees(), c.angle, 1e-4);
        EXPECT_DOUBLE_EQ(a->realScaleX, c.scaleX);
        EXPECT_DOUBLE_EQ(a->realScaleY, c.scaleY);
        // The body's shape has the instance's size too.
        b2AABB extent;
        extent.lowerBound.Set(1e9f, 1e9f);
        extent.upperBound.Set(-1e9f, -1e9f);
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
            for (int i = 0; i < polygon->m_count; ++i) {
                extent.lowerBound = b2Min(extent.lowerBound, polygon->m_vertices[i]);
                extent.upperBound = b2Max(extent.upperBound, polygon->m_vertices[i]);
            }
        }
        const double width = c.typeID == 21 ? 32 : 16;
        EXPECT_NEAR((extent.upperBound.x - extent.lowerBound.x) * Engine::physicsScale, width * c.scaleX, 1e-3);
        EXPECT_NEAR((extent.upperBound.y - extent.lowerBound.y) * Engine::physicsScale, 16 * c.scaleY, 1e-3);
        ++row;
    }
}

}  // namespace
}  // namespace tindral::test
