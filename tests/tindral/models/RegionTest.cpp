/*
 * Regions are stepped by hand through innerUpdate, and what their listeners were told is compared
 * with what the step should have reported. The fixture rebuilds the static engine before each
 * test, with an empty world and an actor table, and the helpers build regions and actors against
 * it. Actors are put in or taken out with addActor and removeActor, but the events come out of the
 * following innerUpdate, so a test checks them only after that call. The engine and input settings
 * are statics shared by the whole test program, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

class Regions : public ::testing::Test {
protected:
    // The engine must be in place before its table and world are filled, and actor() later stores
    // into that table, so a test can make actors only once this has run.
    void SetUp() override {
        Actor::resetStatics();
        Engine::engine = std::make_shared<Engine>();
        Engine::engine->allActors = rt::IntHashMap<Engine::ActorPtr>::make(16);
        Engine::engine->world = std::make_shared<physics::B2World>(b2Vec2(0, 0));
    }
    void TearDown() override {
        // Tests write these statics directly. Left as they were, a scrolled camera, a held button
        // or the simple mode would carry over into the next test.
        Engine::NO_PHYSICS = false;
        Engine::cameraX = Engine::cameraY = 0;
        Engine::SCALE = 1;
        Input::mouseX = Input::mouseY = 0;
        Input::mouseDown = Input::mousePressed = Input::mouseReleased = false;
        Engine::engine = nullptr;
        Actor::resetStatics();
    }

    // A region of the simple mode: a rectangle.
    std::shared_ptr<Region> simpleRegion(rt::Float w = 20, rt::Float h = 10) {
        // The switch stays on after this returns. A test that goes on to make a region with a body
        // has to turn it off again first.
        Engine::NO_PHYSICS = true;
        return std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{},
                                        std::make_shared<platform::Rectangle>(0, 0, w, h));
    }

    // Makes an actor of 4 x 4 at (100, 100) and enters it in the engine's table under its ID. That
    // place is inside a 1000 x 1000 region but outside a 20 x 20 one, so tests with small regions
    // move the actor first.
    std::shared_ptr<Actor> actor(rt::Int id) {
        auto a =
            std::make_shared<Actor>(Engine::engine, id, 3, 0, 0, -1, 4, 4, nullptr, nullptr, nullptr, nullptr, false,
                                    false, false, false, Actor::ShapeArg(), true, false, PhysicsMode::MINIMAL_PHYSICS);
        a->cacheWidth = a->cacheHeight = 4;
        a->resetReal(100, 100);
        Engine::engine->allActors->set(id, a);
        return a;
    }

    // The IDs each listener list was called with, in order.
    void record(const std::shared_ptr<Region>& r) {
        // The lambdas hold the fixture, not the region, so several regions recorded in one test
        // add to the same two lists. A loop over cases must clear them between rounds.
        r->whenActorEntersListeners->push(rt::Function::fromLambda(
            [this](const rt::Dynamic& a, const rt::Dynamic&) { entered.push_back(a.as<Actor>()->ID); }));
        r->whenActorExitsListeners->push(rt::Function::fromLambda(
            [this](const rt::Dynamic& a, const rt::Dynamic&) { exited.push_back(a.as<Actor>()->ID); }));
    }

    std::vector<rt::Int> entered, exited;
};

// Enter and exit calls are settled per step, not per call. With moves +1 -1 +1 the step reports
// one entry and no exit, while +1 -1 reports both and leaves the region empty.
TEST_F(Regions, EnterAndExitEventsOfOneStep) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, rt::Int>> moves;  // '+' addActor, '-' removeActor
        std::vector<rt::Int> entered, exited, inside;
    } cases[] = {
        {"latest entry first", {{'+', 1}, {'+', 2}, {'+', 3}}, {3, 2, 1}, {}, {1, 2, 3}},
        {"entered twice is one entry", {{'+', 1}, {'+', 1}}, {1}, {}, {1}},
        {"leave and come back cancel", {{'+', 1}, {'-', 1}, {'+', 1}}, {1}, {}, {1}},
        {"enter then leave", {{'+', 1}, {'-', 1}}, {1}, {1}, {}},
        {"never inside has nothing to leave", {{'-', 2}}, {}, {}, {}},
        {"unset ID is ignored", {{'+', -1}, {'-', -1}}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        exited.clear();
        auto r = simpleRegion(1000, 1000);
        record(r);
        // The order makes the index equal to the ID for 1 to 3, with the actor of unset ID in slot
        // 0. The vector also keeps the actors alive until the checks are done.
        std::vector<std::shared_ptr<Actor>> actors{actor(-1), actor(1), actor(2), actor(3)};
        for (auto [op, id] : c.moves) {
            auto& a = actors[static_cast<std::size_t>(id < 0 ? 0 : id)];
            op == '+' ? r->addActor(a) : r->removeActor(a);
        }
        r->innerUpdate(10, false);
        EXPECT_EQ(entered, c.entered);
        EXPECT_EQ(exited, c.exited);
        for (rt::Int id : {1, 2, 3}) {
            const bool in = std::find(c.inside.begin(), c.inside.end(), id) != c.inside.end();
            EXPECT_EQ(r->containsActor(actors[static_cast<std::size_t>(id)]), in) << id;
        }
    }
}

// Two ways for an actor to disappear while inside: 7 is dropped without a word to the region, 8
// goes through destroy().
TEST_F(Regions, ForgetsActorsThatAreGone) {
    auto r = simpleRegion(1000, 1000);
    record(r);
    auto gone = actor(7);
    auto destroyed = actor(8);
    r->addActor(gone);
    r->addActor(destroyed);
    // This step settles both entries, so the next one has only the departures to deal with.
    r->innerUpdate(10, false);
    // The table entry and the local pointer both have to go, since either would keep the actor
    // alive.
    Engine::engine->allActors->remove(7);
    gone = nullptr;
    destroyed->destroy();
    r->innerUpdate(10, false);
    // The destroyed actor leaves with an exit; the one that is gone is only forgotten.
    EXPECT_EQ(exited, std::vector<rt::Int>{8});
    EXPECT_FALSE(r->getContainedActors()->exists(7));
    EXPECT_FALSE(r->getContainedActors()->exists(8));
    // A new actor that gets the same ID is not inside.
    auto newcomer = actor(7);
    EXPECT_FALSE(r->containsActor(newcomer));
}

// Nothing calls removeActor here: the step itself has to notice that the actor is outside. At (10,
// 10) it overlaps the 20 x 20 region, at (60, 60) it is far past its edge.
TEST_F(Regions, AnActorWhoseMaskNoLongerMeetsTheRegionLeaves) {
    auto r = simpleRegion(20, 20);
    r->setLocation(0, 0);
    record(r);
    auto a = actor(1);
    a->resetReal(10, 10);
    r->addActor(a);
    r->innerUpdate(10, false);
    EXPECT_TRUE(exited.empty());
    a->resetReal(60, 60);
    r->innerUpdate(10, false);
    EXPECT_EQ(exited, std::vector<rt::Int>{1});
    EXPECT_FALSE(r->containsActor(a));
}

TEST_F(Regions, ListenerErrorIsTracedAndTheNextRuns) {
    auto r = simpleRegion();
    // The throwing listener is added before the recorder. The ID in the entered list therefore
    // shows that the error did not end the round of calls.
    r->whenActorEntersListeners->push(
        rt::Function::fromLambda([](const rt::Dynamic&, const rt::Dynamic&) { throw rt::TextError{"boom"}; }));
    record(r);
    rt::TraceCapture trace;
    r->addActor(actor(1));
    r->innerUpdate(10, false);
    EXPECT_EQ(entered, std::vector<rt::Int>{1});
    EXPECT_NE(trace.text().find("com/tindral/Engine:4269: boom"), std::string::npos) << trace.text();
}

TEST_F(Regions, MouseEdgesAndStates) {
    Engine::SCALE = 1;
    auto r = simpleRegion(20, 10);
    r->setLocation(30, 40);
    // The region covers x from 30 to 50 and y from 40 to 50. Left and top edges belong to it,
    // right and bottom do not: 49.9 is over, 50 is not.
    struct Edge {
        rt::Float x, y;
        bool over;
    } edges[] = {{30, 40, true}, {49.9, 49.9, true}, {50, 45, false}, {35, 50, false}, {29.9, 45, false}};
    for (const auto& e : edges) {
        Input::mouseX = e.x;
        Input::mouseY = e.y;
        EXPECT_EQ(r->isMouseOver(), e.over) << e.x << "," << e.y;
    }
    // One number is expected for each step with something to report: 1 on entering, 3 pressed, 4
    // held, 5 released, -1 on leaving. The last step, with the mouse still outside, adds none, and
    // the state is back at 0.
    std::vector<rt::Int> states;
    r->mouseOverListeners->push(
        rt::Function::fromLambda([&](const rt::Dynamic& s, const rt::Dynamic&) { states.push_back(s.toInt()); }));
    Input::mouseX = 35;
    Input::mouseY = 45;
    r->innerUpdate(10, false);  // enters
    Input::mouseDown = Input::mousePressed = true;
    r->innerUpdate(10, false);  // pressed
    Input::mousePressed = false;
    r->innerUpdate(10, false);  // held
    Input::mouseDown = false;
    Input::mouseReleased = true;
    r->innerUpdate(10, false);  // released
    Input::mouseReleased = false;
    Input::mouseX = 0;
    r->innerUpdate(10, false);  // leaves
    r->innerUpdate(10, false);  // nothing
    EXPECT_EQ(states, (std::vector<rt::Int>{1, 3, 4, 5, -1}));
    EXPECT_EQ(r->mouseState, 0);
}

// The mouse is within the 20 x 10 rectangle, yet the state stays 0 because nobody listens.
TEST_F(Regions, EmptyMouseListenersLeaveTheState) {
    auto r = simpleRegion();
    Input::mouseX = 5;
    Input::mouseY = 5;
    r->innerUpdate(10, false);
    EXPECT_EQ(r->mouseState, 0);
}

TEST_F(Regions, SizesWithAndWithoutPhysics) {
    // Sizes come back as whole pixels without a sign: 20.4 gives 20 and -9.6 gives 10.
    auto simple = simpleRegion(20.4, -9.6);
    EXPECT_EQ(simple->getWidth(), 20);
    EXPECT_EQ(simple->getHeight(), 10);
    simple->setRegionSize(50, 50);  // no body: nothing changes
    EXPECT_EQ(simple->getWidth(), 20);
    // The simple region above switched physics off, and the regions below need bodies.
    Engine::NO_PHYSICS = false;

    auto circle = std::make_shared<b2CircleShape>();
    circle->m_radius = 0.55f;
    auto round = std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{circle}, nullptr);
    EXPECT_TRUE(round->isCircle);
    // Ten pixels make one physics unit, so the width is about 11. The expected value goes through
    // float as well, because 0.55f is not exactly 0.55.
    EXPECT_DOUBLE_EQ(round->getWidth(), 2 * static_cast<rt::Float>(0.55f) * 10);

    auto a = std::make_shared<b2PolygonShape>(), b = std::make_shared<b2PolygonShape>();
    // The first box spans -1.02 to 1.02 and the second, centred on x = 2, spans 1.5 to 2.5.
    // Together that is 3.52 units, or 35.2 pixels, which rounds to 35.
    a->SetAsBox(1.02f, 0.5f);
    b->SetAsBox(0.5f, 0.5f, b2Vec2(2, 0), 0);
    rt::TraceCapture trace;
    auto box = std::make_shared<Region>(Engine::engine, 0, 0, Region::Shapes{a, circle, b}, nullptr);
    EXPECT_EQ(box->getWidth(), 35);  // -1.02 .. 2.5 units, rounded
    EXPECT_EQ(box->getHeight(), 10);
    EXPECT_NE(trace.text().find("not a polygon was skipped"), std::string::npos);
    ASSERT_TRUE(box->body);
    // The actor's body has the first shape, and the region adds every polygon to it, the first included.
    EXPECT_EQ(box->body->getFixtures().size(), 3u);
    for (const auto& f : box->body->getFixtures()) EXPECT_TRUE((*f)->IsSensor());

    // Resizing swaps the three fixtures for a single one, and resetSize brings back the width of
    // the original shapes.
    box->setRegionSize(40, 20);
    EXPECT_EQ(box->getWidth(), 40);
    EXPECT_EQ(box->getHeight(), 20);
    EXPECT_EQ(box->body->getFixtures().size(), 1u);
    box->resetSize();
    EXPECT_EQ(box->getWidth(), 35);
}

}  // namespace
}  // namespace tindral::models
