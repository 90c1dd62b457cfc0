/*
 * Checks how the engine turns frame time into fixed steps of 10 ms and what happens, in which
 * order, inside one step. Tests that concern the clock or input events advance whole frames
 * through the harness, while tests about a single step call update directly, which leaves the
 * accumulator out of play. Small subclasses of actor, region, layer and transition write to a
 * shared log in place of their real work, so the order of the entries is the order of the stages.
 * The last tests load scenes that are absent or broken and check the error and its trace.
 */
#include <cmath>

#include "platform/app/Lib.h"
#include "runtime/ValueError.h"
#include "support/EngineFixture.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/Layer.h"

namespace tindral::test {
namespace {

using models::Actor;

TEST_F(RunningGame, BootsIntoTheFirstSceneWithItsSizeInPhysicsUnits) {
    EXPECT_TRUE(engine().sceneInitialized);
    ASSERT_TRUE(engine().scene);
    EXPECT_EQ(engine().scene->ID, 0);
    EXPECT_EQ(Engine::screenWidth, 80);
    // The screen is 130 high and the scene 128: the two sizes are separate, and the halves come
    // from the screen.
    EXPECT_EQ(Engine::screenHeight, 130);
    EXPECT_EQ(Engine::screenWidthHalf, 40);
    EXPECT_EQ(Engine::screenHeightHalf, 65);
    EXPECT_EQ(Engine::sceneWidth, 80);
    EXPECT_EQ(Engine::sceneHeight, 128);
    // Scene size divided by the physics scale (never left at 0).
    EXPECT_DOUBLE_EQ(engine().getPhysicalWidth(), 8);
    EXPECT_DOUBLE_EQ(engine().getPhysicalHeight(), 12.8);
    EXPECT_EQ(engine().channels->length(), 32);
    EXPECT_EQ(Engine::engine.get(), &engine());
}

// Steps run while more than 10 ms are in the accumulator; a frame counts at most 200 ms.
TEST_F(RunningGame, CountsStepsUnderTheManualClock) {
    // Each case starts with a leftover, adds a frame and takes off 10 per step while more than 10
    // is left. From 20 one step leaves 10, which waits; from 21 two steps leave 1. A stall of 5 s
    // counts as 200: 19 steps leave 10, while 200.5 allows a 20th step and leaves 0.5.
    struct Case {
        const char* name;
        double accBefore;
        double frameMs;
        int steps;
        double accAfter;
    } cases[] = {
        {"16 ms", 0, 16, 1, 6},       {"exactly 10 ms waits", 10, 0, 0, 10}, {"20 ms", 20, 0, 1, 10},
        {"21 ms", 21, 0, 2, 1},       {"a 5 s stall", 0, 5000, 19, 10},      {"a stall after a leftover", 0.5, 5000, 20, 0.5},
        {"no step", 0, 5, 0, 5},
    };
    int steps = 0;
    // This listener runs once in each step, so counting its calls counts the steps.
    engine().whenUpdatedListeners->push(rt::Function::variadic([&](std::span<const rt::Dynamic>) {
        ++steps;
        return rt::Dynamic();
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps = 0;
        // Both values are set before every case. Otherwise the leftover of the case before, or
        // time since the last frame, would add to this one.
        engine().acc = c.accBefore;
        engine().lastTime = platform::Lib::getTimer();
        const rt::Int totalBefore = Engine::totalElapsedTime;
        game->advance(c.frameMs);
        EXPECT_EQ(steps, c.steps);
        EXPECT_DOUBLE_EQ(engine().acc, c.accAfter);
        EXPECT_LE(Engine::elapsedTime, 200);
        // Even a frame without a step adds its length to the total.
        EXPECT_EQ(Engine::totalElapsedTime - totalBefore, static_cast<rt::Int>(std::min(c.frameMs, 200.0)));
    }
}

TEST_F(RunningGame, FramesWithoutAnInitialisedSceneKeepTheirTime) {
    engine().sceneInitialized = false;
    const rt::Float before = engine().lastTime;
    game->advance(30);
    // Leaving lastTime alone is how the time is kept: the next frame measures from it and sees 30
    // + 16 = 46 ms, which makes four steps and leaves 6.
    EXPECT_EQ(engine().lastTime, before);
    engine().sceneInitialized = true;
    // Clears what earlier frames left over, so the result depends on the 46 ms alone.
    engine().acc = 0;
    game->advance(16);
    EXPECT_DOUBLE_EQ(engine().acc, 46 - 40);  // the skipped frame's 30 ms count in the next one
}

// Records which stage of a step ran.
class RecordingActor : public Actor {
public:
    // The log is borrowed and must outlive the actor. The 8 x 8 box gives the on-screen test a
    // size to work with.
    explicit RecordingActor(std::vector<std::string>* log, std::string name = "actor") : log(log), name(std::move(name)) {
        physicsMode = 1;
        cacheWidth = cacheHeight = 8;
    }
    // Replaces the actor's own update entirely, so no movement or behaviour takes place. The hook
    // runs after the entry is written, which lets a test change the actor table in the middle of
    // the walk.
    void innerUpdate(rt::Float, bool) override {
        log->push_back(name);
        if (onUpdate) onUpdate();
    }
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> onUpdate;
};

class RecordingRegion : public models::Region {
public:
    explicit RecordingRegion(std::vector<std::string>* log) : Region(nullptr, 0, 0, {}, nullptr), log(log) {}
    // The flag goes into the entry: an update with hudCheck false would be logged as "region?" and
    // fail the comparison of the order.
    void innerUpdate(rt::Float, bool hudCheck) override { log->push_back(hudCheck ? "region" : "region?"); }
    std::vector<std::string>* log;
};

class RecordingLayer : public models::scene::Layer {
public:
    explicit RecordingLayer(std::vector<std::string>* log) : Layer(7, "L", 0, 1, 1, 1, nullptr), log(log) {}
    void updatePosition(rt::Float, rt::Float, rt::Float) override { log->push_back("layer"); }
    std::vector<std::string>* log;
};

class RecordingTransition : public graphics::transitions::Transition {
public:
    // Set active by hand, since these tests put the transition straight into the engine without
    // calling start.
    explicit RecordingTransition(std::vector<std::string>* log) : Transition(1), log(log) { active = true; }
    // Logs without advancing any time, so this transition does not come to an end by itself.
    void update(rt::Float) override { log->push_back("transition"); }
    std::vector<std::string>* log;
};

TEST_F(RunningGame, OneStepRunsItsStagesInOrder) {
    auto& e = engine();
    Input::define("fire", {32});
    e.whenKeyPressedListeners->set("fire", Engine::ListenerList::of({logging("key")}));
    // The listener is put straight into the table, so the flag that tells the engine there are key
    // listeners has to be set as well.
    e.hasKeyPressedListeners = true;
    // Key and mouse states are set directly, without events, so that both are pending in the one
    // step run below.
    Input::_controlMap->get("fire")->pressed = true;
    Input::mousePressed = true;
    e.whenMousePressedListeners->push(logging("mouse"));
    // With interval 0 and no repeat, the task is due in the first step.
    e.tasks->push(std::make_shared<behavior::TimedTask>(
        rt::Function::fromLambda([this](const std::shared_ptr<behavior::TimedTask>&) { log.push_back("task"); }), 0,
        false));
    e.whenUpdatedListeners->push(logging("updated"));
    e.regions->set(1, std::make_shared<RecordingRegion>(&log));
    e.allActors->set(1, std::make_shared<RecordingActor>(&log));
    e.enter = std::make_shared<RecordingTransition>(&log);
    e.layers->set(7, std::make_shared<RecordingLayer>(&log));

    // Calling update with exactly one step's length runs the stages once, whatever the accumulator
    // holds.
    e.update(Engine::STEP_SIZE);
    EXPECT_EQ(log, (std::vector<std::string>{"mouse", "task", "key", "updated", "region", "actor", "transition",
                                             "layer"}));
    EXPECT_FALSE(e.keyPollOccurred);
    // The recording transition does not finish, so it is taken out by hand.
    e.enter = nullptr;
}

TEST_F(RunningGame, MouseMovedAndDraggedRules) {
    auto& e = engine();
    for (auto [list, name] : {std::pair{e.whenMousePressedListeners, "pressed"},
                              {e.whenMouseReleasedListeners, "released"}, {e.whenMouseMovedListeners, "moved"},
                              {e.whenMouseDraggedListeners, "dragged"}})
        list->push(logging(name));
    // The root sprite is at (0, 0) with scale 1 and the asset scale is 4: stage pixel 40 is scene pixel 10.
    game->mouseMove(40, 40);
    game->advance(16);
    log.clear();

    game->mouseDown(40, 40);
    game->advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"})) << "a press without movement";
    // Stage pixels are divided by the asset scale: 40 / 4 = 10. The release at 120 and the later
    // press at 160 give 30 and 40 in the same way.
    EXPECT_EQ(behavior::Script::mpx, 10);

    log.clear();
    game->mouseMove(80, 40);
    game->advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "dragged"})) << "moving while held";

    log.clear();
    game->mouseMove(120, 40);
    // Move and release fall into the same frame. By the time movement is looked at the button is
    // up, so "moved" is reported without "dragged", and after "released".
    game->mouseUp(120, 40);
    game->advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"released", "moved"})) << "released, then moved without drag";
    EXPECT_EQ(behavior::Script::mrx, 30) << "the release is reported where it happened";

    log.clear();
    game->mouseDown(160, 40);
    // The pointer moves on after the press but before the frame. The press must keep the place
    // where it happened, and a drag can be reported from a later step at the earliest.
    game->mouseMove(160, 80);
    game->advance(16);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "moved"})) << "the step of the press reports no drag";
    EXPECT_EQ(behavior::Script::mpx, 40) << "the press is reported where it happened, in the step of the press";
}

TEST_F(RunningGame, KeyListenersRunOnlyInStepsOfAPressOrRelease) {
    auto& e = engine();
    std::vector<std::pair<bool, bool>> calls;
    e.whenKeyPressedListeners->set("left", Engine::ListenerList::of({rt::Function::fromLambda(
                                               [&](bool pressed, bool released) { calls.emplace_back(pressed, released); })}));
    e.hasKeyPressedListeners = true;
    // Key code 37 is the left arrow. The frame in which the key is just held brings no call, so
    // the list has one entry for the press and one for the release, each with its own flag set.
    game->keyDown(37);
    game->advance(16);
    game->advance(16);  // held
    game->keyUp(37);
    game->advance(16);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(RunningGame, PauseIsRefusedWhileATransitionRuns) {
    auto& e = engine();
    std::vector<bool> told;
    e.whenPausedListeners->push(rt::Function::fromLambda([&](bool p) { told.push_back(p); }));
    auto actor = std::make_shared<Actor>();
    actor->type = std::make_shared<models::actor::ActorType>();
    actor->type->pausable = true;  // only actors of pausable types take part
    e.allActors->set(3, actor);

    // An active leaving transition is what blocks the pause. Both the engine and the actor must
    // stay unpaused, and one line says why.
    e.leave = std::make_shared<graphics::transitions::Transition>(1);
    e.leave->active = true;
    const auto mark = game->mark();
    e.pause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_FALSE(actor->paused);
    EXPECT_EQ(game->tracesSince(mark),
              (std::vector<std::string>{"com/tindral/Engine:3201: Cannot pause while scene is transitioning."}));
    e.unpause();  // always accepted
    // With the transition gone the next pause goes through.
    e.leave = nullptr;

    e.pause();
    EXPECT_TRUE(Engine::paused);
    EXPECT_TRUE(actor->paused);
    e.unpause();
    EXPECT_FALSE(Engine::paused);
    EXPECT_FALSE(actor->paused);
    // The refused pause told the listeners nothing. The first false comes from the unpause that
    // was accepted although nothing was paused, and the other two from the real pause and its end.
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

TEST_F(RunningGame, FocusChangesAreToldOncePerChange) {
    std::vector<bool> told;
    engine().whenFocusChangedListeners->push(rt::Function::fromLambda([&](bool lost) { told.push_back(lost); }));
    game->focusLost();
    game->advance(16);
    game->focusGained();
    game->advance(16);
    // The focus is already there, so this is no change and must not reach the listener, which is
    // told true for lost and false for gained.
    engine().onFocus(nullptr);  // a second "activate"
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Engine::inFocus);
}

TEST_F(RunningGame, FinishedTasksLeaveInTheirStepWithoutSkippingTheNext) {
    auto& e = engine();
    auto task = [&](const char* name, rt::Int interval, bool repeats) {
        return std::make_shared<behavior::TimedTask>(
            rt::Function::fromLambda([this, name](const std::shared_ptr<behavior::TimedTask>&) { log.push_back(name); }),
            interval, repeats);
    };
    // The finished task stands before the repeating one. Taking it out shifts the next task into
    // its place, and a walk that simply moved on would miss that task in this step.
    e.tasks->push(task("once", 10, false));
    e.tasks->push(task("every step", 10, true));
    e.update(10);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "every step"}));
    EXPECT_EQ(e.tasks->length(), 1);
    // The repeating task is due again after another 10 ms, which is one step.
    e.update(10);
    EXPECT_EQ(log.back(), "every step");
}

// Tasks added and removed by name: a removal takes out the first occurrence of the task only, leaves the list
// as it is for a task not in it, and a task taken out no longer runs.
TEST_F(RunningGame, RemoveTaskTakesOutTheFirstOccurrenceOnly) {
    auto& e = engine();
    auto task = [&](const char* name) {
        return std::make_shared<behavior::TimedTask>(
            rt::Function::fromLambda(
                [this, name](const std::shared_ptr<behavior::TimedTask>&) { log.push_back(name); }),
            10, true);
    };
    // Calls the method by its name with a dynamic argument, the route a script call takes. The
    // task must come out of the wrapping as the same object, or a removal would not find it in the
    // list.
    auto byName = [&](const char* op, const std::shared_ptr<behavior::TimedTask>& t) {
        const rt::Dynamic args[] = {rt::toDynamic(t)};
        Engine::staticClass().callMethod(e, op, args);
    };
    auto a = task("a"), b = task("b"), stranger = task("stranger");
    byName("addTask", a);
    byName("addTask", b);
    // The same task may be in the list twice. Removing it once turns a, b, a into b, a, so the
    // order of what remains shows which of the two was taken.
    byName("addTask", a);
    ASSERT_EQ(e.tasks->length(), 3);

    byName("removeTask", a);
    EXPECT_EQ(e.tasks->items(), (std::vector<std::shared_ptr<behavior::TimedTask>>{b, a}));
    byName("removeTask", stranger);
    EXPECT_EQ(e.tasks->length(), 2);
    e.update(10);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    // The direct call takes out the remaining a, so the next step adds just one more "b" to the
    // log.
    e.removeTask(a);
    e.update(10);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "b"}));
}

// The actor table is walked while actors are created, removed and recycled by the actors' own updates.
TEST_F(RunningGame, TheActorWalkSeesTheActorsOfItsStart) {
    auto& e = engine();
    auto a = std::make_shared<RecordingActor>(&log, "a");
    auto b = std::make_shared<RecordingActor>(&log, "b");
    auto c = std::make_shared<RecordingActor>(&log, "c");
    auto born = std::make_shared<RecordingActor>(&log, "born");
    e.allActors->set(1, a);
    e.allActors->set(2, b);
    e.allActors->set(3, c);
    // a removes b and recycles c, then creates another actor, in a slot b's removal freed.
    a->onUpdate = [&] {
        e.allActors->remove(2);
        e.recycleActor(c);
        e.allActors->set(4, born);
    };
    e.update(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // Without this the second step would remove, recycle and add all over again.
    a->onUpdate = nullptr;
    log.clear();
    e.update(10);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "born"}));  // the new actor updates from the next step on
}

TEST_F(RunningGame, OnScreenTestAndDeathsInAStep) {
    auto& e = engine();
    struct Case {
        const char* name;
        // The box is 8 wide, so colX -8 puts its right edge exactly at 0, which still counts as on
        // screen. At 80 its left edge is just past the last column. There the actor is not
        // updated, and killLeaveScreen decides whether it is recycled or kept waiting.
        double colX;
        bool killLeaveScreen;
        bool updated;
        bool recycled;
    } cases[] = {
        // Screen 80 wide from x = 0: a box of 8 touching the left edge is on screen, one at x = 80 is off.
        {"touching the left edge", -8, true, true, false},
        {"at the right edge", 80, true, false, true},
        {"off screen, kept", 80, false, false, false},
    };
    rt::Int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto a = std::make_shared<RecordingActor>(&log);
        a->colX = c.colX;
        a->killLeaveScreen = c.killLeaveScreen;
        // Every case uses a new slot, 11 to 13, and empties it afterwards, so one case's actor
        // cannot write into the next case's log.
        e.allActors->set(++id, a);
        e.update(10);
        EXPECT_EQ(!log.empty(), c.updated);
        EXPECT_EQ(a->recycled, c.recycled);
        e.allActors->remove(id);
    }
    // An actor that dies during its update stops handling collisions at the end of the step.
    auto dying = std::make_shared<RecordingActor>(&log);
    dying->handlesCollisions = true;
    // The actor dies in the middle of the step, after its update has begun. It is put on the list
    // of actors whose collisions are to be switched off, and by the end of the step that has been
    // done.
    dying->onUpdate = [&] { dying->dead = true; };
    e.allActors->set(50, dying);
    e.update(10);
    EXPECT_TRUE(e.disableCollisionList->contains(dying));
    EXPECT_FALSE(dying->handlesCollisions);
}

TEST_F(RunningGame, DeadActorsLeaveAfterTheSteps) {
    auto& e = engine();
    auto a = std::make_shared<RecordingActor>(&log);
    a->ID = 5;
    a->dead = true;
    e.allActors->set(5, a);
    // Runs a whole frame, not a bare update, because dead actors are taken out of the table once
    // the frame's steps are done.
    game->advance(16);
    EXPECT_FALSE(e.allActors->exists(5));
}

TEST_F(RunningGame, ShakeStaysWithinItsIntensityAndStops) {
    auto& e = engine();
    // Starts the shake by its fields, so the intensity is the one the engine already has. The
    // limits come to one percent of the 80 x 130 screen: 0.8 * 4 = 3.2 and 1.3 * 4 = 5.2 window
    // pixels.
    e.isShaking = true;
    e.shakeTimer = 30;
    for (int i = 0; i < 2; ++i) {
        e.update(10);
        EXPECT_LE(std::abs(e.master->x()), 0.8 * Engine::SCALE);
        EXPECT_LE(std::abs(e.master->y()), 1.3 * Engine::SCALE);
    }
    // The third step of 10 ms uses up the 30 ms and ends the shake.
    e.update(10);
    EXPECT_FALSE(e.isShaking);
}

}  // namespace
}  // namespace tindral::test

namespace tindral::test {
namespace {

// A scene that cannot be loaded is traced with its ID, then ends the game on the fatal path with the same text,
// instead of freezing it.
TEST(SceneLoading, AFailedSceneIsReportedWithItsID) {
    struct Case {
        const char* name;
        // Fills an empty kit for the case. A scene whose file is left out gives a message with the
        // cause at its end, while a game with no scene at all has just the ID to report.
        std::function<void(kit::GameKit&)> build;
        std::string message;
    } cases[] = {
        {"missing file",
         [](kit::GameKit& k) {
             k.scene(0, "Gone");
             k.omit("assets/data/scene-0.mbs");
         },
         "Could not load scene: 0: Missing scene file: assets/data/scene-0.mbs"},
        {"no scene at all", [](kit::GameKit&) {}, "Could not load scene: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::GameKit kit;
        c.build(kit);
        try {
            // The first scene is loaded while the harness is being built, so the error comes from
            // the constructor and the line after it is reached only if nothing was thrown.
            engine::EngineHarness game(kit, engine::EngineHarness::Options{.render = false});
            ADD_FAILURE() << "the game started";
        } catch (const rt::ValueError& e) {
            EXPECT_EQ(e.value().toString(), c.message);
        }
    }
}

TEST(SceneLoading, AFailedSceneIsTracedBeforeTheGameEnds) {
    kit::GameKit kit;
    kit.scene(0, "First");
    kit.scene(1, "Gone");
    kit.omit("assets/data/scene-1.mbs");
    engine::EngineHarness game(kit, engine::EngineHarness::Options{.render = false});
    struct Case {
        rt::Int sceneID;
        std::string message;
    } cases[] = {{1, "Could not load scene: 1: Missing scene file: assets/data/scene-1.mbs"},
                 {7, "Could not load scene: 7"}};
    // Without this, ID 7 would end in scene 0 and not in an error. Scene 1 is still known and
    // fails on its absent file.
    models::GameModel::get()->scenes->remove(0);  // no initial scene to fall back to
    for (const auto& c : cases) {
        const auto mark = game.mark();
        EXPECT_THROW(
            try { game.engine().loadScene(c.sceneID); } catch (const rt::ValueError& e) {
                EXPECT_EQ(e.value().toString(), c.message);
                throw;
            },
            rt::ValueError);
        const auto lines = game.tracesSince(mark);
        ASSERT_FALSE(lines.empty());
        // The trace holds the ID but not the cause, which is in the error alone. It has to be the
        // last line before the error leaves loadScene.
        EXPECT_EQ(lines.back(), "com/tindral/Engine:0: Could not load scene: " + std::to_string(c.sceneID));
    }
}

TEST(SceneLoading, AnUnknownSceneFallsBackToTheInitialOne) {
    kit::GameKit kit;
    kit.scene(0, "First");
    kit.scene(1, "Second");
    engine::EngineHarness game(kit, engine::EngineHarness::Options{.render = false});
    // No scene 42 exists, so scene 0 is loaded without an error. Loading 1 afterwards shows that
    // the fallback does not stick.
    game.engine().loadScene(42);
    EXPECT_EQ(game.engine().scene->ID, 0);
    game.engine().loadScene(1);
    EXPECT_EQ(game.engine().scene->ID, 1);
}

}  // namespace
}  // namespace tindral::test
