/*
 * Checks when timed tasks of a script fire, wait and end, with the engine advanced by hand in
 * steps of 10 ms. Callbacks raise a counter in the fixture, and stepsRun turns that counter into a
 * list of step numbers to compare. The counting of steps starts again at 1 with every call of
 * stepsRun, while the tasks keep their timers from one call to the next.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/models/Actor.h"

namespace tindral::test {
namespace {

using behavior::Script;
using behavior::TimedTask;

class Tasks : public RunningGame {
protected:
    // Runs steps 1 to count and gives the steps in which the task ran.
    std::vector<int> stepsRun(int count) {
        std::vector<int> steps;
        for (int step = 1; step <= count; ++step) {
            // The counter is cleared before every step, so a step in which callbacks ran twice
            // appears twice in the result.
            runs = 0;
            engine().update(10);
            for (int k = 0; k < runs; ++k) steps.push_back(step);
        }
        return steps;
    }
    rt::Function counting() {
        return rt::Function::fromLambda([this](const std::shared_ptr<TimedTask>&) { ++runs; });
    }
    int runs = 0;
};

TEST_F(Tasks, OneShotAndPeriodicFireInTheirSteps) {
    Script::runLater(25, counting());
    // After two steps 20 of the 25 ms have passed, so the task fires in step 3, at 30 ms.
    EXPECT_EQ(stepsRun(6), (std::vector<int>{3}));
    EXPECT_EQ(engine().tasks->length(), 0);

    Script::runPeriodically(25, counting());
    // The time past the due moment is carried over: 25, 50, 75, 100 and 125 ms fall into steps 3,
    // 5, 8, 10 and 13. Restarting from 25 each time would give 3, 6, 9, 12.
    EXPECT_EQ(stepsRun(13), (std::vector<int>{3, 5, 8, 10, 13}));
}

TEST_F(Tasks, ATaskMadeWithDelayZeroByACallbackRunsInTheSameStep) {
    Script::runLater(10, rt::Function::fromLambda([this](const std::shared_ptr<TimedTask>&) {
        ++runs;
        Script::runLater(0, counting());
    }));
    EXPECT_EQ(stepsRun(2), (std::vector<int>{1, 1}));
}

TEST_F(Tasks, PauseRulesAndTheEndOfTheActor) {
    auto free = Script::runLater(40, counting());
    auto actor = std::make_shared<models::Actor>();
    auto bound = Script::runPeriodically(10, counting(), actor);
    Engine::paused = true;
    EXPECT_EQ(stepsRun(3), (std::vector<int>{1, 2, 3}));  // the bound task runs on, the free one waits
    // Its timer still holds the full 40 ms, since a paused engine takes nothing off a task without
    // an actor.
    EXPECT_EQ(free->timer, 40);
    actor->paused = true;
    EXPECT_EQ(stepsRun(2), (std::vector<int>{}));
    Engine::paused = false;
    actor->paused = false;
    actor->dead = true;
    EXPECT_EQ(stepsRun(4), (std::vector<int>{4}));  // the free task 40 ms after the pause; the bound one ends
    EXPECT_TRUE(bound->done);
    EXPECT_EQ(engine().tasks->length(), 0);
}

TEST_F(Tasks, RepeatsClearedInTheCallbackEndsTheTaskAndDoneSetThereDoesNot) {
    auto stopping = Script::runPeriodically(10, rt::Function::fromLambda([this](const std::shared_ptr<TimedTask>& t) {
        ++runs;
        t->repeats = false;
    }));
    auto continuing = Script::runPeriodically(10, rt::Function::fromLambda([this](const std::shared_ptr<TimedTask>& t) {
        ++runs;
        t->done = true;
    }));
    // Both tasks run in step 1, which gives the two ones; after that only the second is left for
    // steps 2 and 3.
    EXPECT_EQ(stepsRun(3), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_TRUE(stopping->done);
    EXPECT_FALSE(continuing->done);

    // The empty function is accepted when the task is made, and the error comes out of the update
    // that tries to call it.
    auto nothing = Script::runLater(0, rt::Function());
    try {
        engine().update(10);
        ADD_FAILURE();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Null Function Pointer");
    }
    nothing->done = true;
}

}  // namespace
}  // namespace tindral::test
