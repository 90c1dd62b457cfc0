/*
 * Drives tweens and timers by stepping the manager by hand, so time passes only when a test calls
 * update and each expected value can be worked out exactly. Starting a tween puts it in the
 * manager's active list; each update advances the listed tweens, runs their callbacks and drops
 * the ones that ended. The tests cover the order of callbacks, restart, pause, cancel and finish,
 * including calls made from inside a callback while the list is being walked. The lists are
 * static, so the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/QuadIn.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"
#include "tindral/utils/motion/TweenManager.h"
#include "tindral/utils/motion/TweenTimer.h"

namespace {

using tindral::utils::motion::Easing;
using tindral::utils::motion::TweenFloat;
using tindral::utils::motion::TweenFloat2;
using tindral::utils::motion::TweenManager;
using tindral::utils::motion::TweenTimer;

// Callbacks here capture locals of the test by reference, so a tween left in the static lists must
// not be advanced after its test has ended. Resetting on both sides also keeps the list size
// checks independent of test order.
class Tweens : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::resetStatics(); }
    void TearDown() override { TweenManager::resetStatics(); }
};

TEST_F(Tweens, RunToTheirEndInSteps) {
    auto t = std::make_shared<TweenFloat>();
    // The -1 marks a completion callback that never ran, which a count of 0 could not show.
    int updates = 0, completes = 0, updatesAtComplete = -1;
    // The callbacks are attached before the start and must survive it.
    t->doOnUpdate(rt::Function::fromLambda([&] { ++updates; }));
    t->doOnComplete(rt::Function::fromLambda([&] {
        ++completes;
        updatesAtComplete = updates;
    }));
    t->tween(0, 100, Easing::linear, 1000);
    TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 1);
    for (int i = 1; i < 100; ++i) TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 100);
    EXPECT_TRUE(t->finished);
    // One onUpdate per step and none from the start itself: 1000 / 10 = 100. The last onUpdate
    // comes before onComplete, which therefore already sees 100.
    EXPECT_EQ(updates, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updatesAtComplete, 100);
    EXPECT_TRUE(TweenManager::activeObjects.empty());
    EXPECT_TRUE(t->updated);
    // The updated flag outlives the last step, and the following update clears it even though the
    // tween has left the active list.
    TweenManager::update(10);
    EXPECT_FALSE(t->updated);
}

TEST_F(Tweens, ZeroDurationEndsAtOnceAndRestartKeepsOneEntry) {
    auto t = std::make_shared<TweenFloat>();
    // With no duration the tween ends inside the start call, without an update, and lands on its
    // end value.
    t->tween(3, 7, nullptr, 0);
    EXPECT_TRUE(t->finished);
    EXPECT_DOUBLE_EQ(t->value, 7);
    EXPECT_TRUE(TweenManager::activeObjects.empty());

    t->tween(0, 10, nullptr, 100);
    TweenManager::update(50);
    // Restarting halfway must reuse the existing entry; a second one would advance the tween twice
    // per step.
    t->tween(20, 30, nullptr, 100);
    EXPECT_EQ(TweenManager::activeObjects.size(), 1u);
    EXPECT_EQ(t->time, 0);
    // Unclamped, 500 of 100 would give 20 + 5 * 10 = 70 instead of 30.
    TweenManager::update(500);  // clamped at the end
    EXPECT_DOUBLE_EQ(t->value, 30);

    auto c = std::make_shared<TweenFloat>();
    c->tween(0, 10, nullptr, 100);
    TweenManager::update(30);
    // Cancelling freezes the value where it was, 30% of the way from 0 to 10, and does not jump to
    // the end.
    TweenManager::cancel(c);
    TweenManager::update(30);
    EXPECT_DOUBLE_EQ(c->value, 3);
    EXPECT_FALSE(c->active);
}

// The second tween joins the active list while the first is being advanced. It must not receive
// that same step, or it would begin 10 ahead.
TEST_F(Tweens, TweenStartedByACallbackWaitsForTheNextStep) {
    auto first = std::make_shared<TweenFloat>();
    auto second = std::make_shared<TweenFloat>();
    first->doOnComplete(rt::Function::fromLambda([&] { second->tween(0, 10, nullptr, 100); }));
    first->tween(0, 1, nullptr, 10);
    TweenManager::update(10);
    EXPECT_TRUE(first->finished);
    EXPECT_TRUE(second->active);
    EXPECT_EQ(second->time, 0);
    TweenManager::update(10);
    EXPECT_EQ(second->time, 10);
}

TEST_F(Tweens, TwoValuesShareOneEasedFraction) {
    auto t = std::make_shared<TweenFloat2>();
    // The arguments are start and end of the first value, then of the second. At half time quadIn
    // gives 0.25, so 0 to 100 reads 25 and 10 to 0 reads 7.5.
    t->tween(0, 100, 10, 0, Easing::quadIn, 100);
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(t->value1, 25);
    EXPECT_DOUBLE_EQ(t->value2, 7.5);
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(t->value1, 100);
    EXPECT_DOUBLE_EQ(t->value2, 0);
    EXPECT_TRUE(t->finished);
}

TEST_F(Tweens, TimerCallsBackAfterItsDuration) {
    int done = 0;
    // The timer is running as soon as it is returned, and a callback attached afterwards still
    // fires, once 30 has elapsed.
    auto timer = TweenManager::timer(30);
    timer->doOnComplete(rt::Function::fromLambda([&] { ++done; }));
    TweenManager::update(10);
    TweenManager::update(10);
    EXPECT_EQ(done, 0);
    TweenManager::update(10);
    EXPECT_EQ(done, 1);
}

// Five updates pass during the pause and none of that 50 is made up later: the next step goes from
// 30 to 40. The updated flag is left alone too, not cleared as it is for an ended tween.
TEST_F(Tweens, PausedTweenKeepsItsStateAndContinues) {
    auto t = std::make_shared<TweenFloat>();
    t->tween(0, 100, nullptr, 100);
    TweenManager::update(30);
    t->paused = true;
    const bool updatedBefore = t->updated;
    for (int i = 0; i < 5; ++i) TweenManager::update(10);
    EXPECT_EQ(t->time, 30);
    EXPECT_DOUBLE_EQ(t->value, 30);
    EXPECT_EQ(t->updated, updatedBefore);
    t->paused = false;
    TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 40);
}

TEST_F(Tweens, FinishOfAPausedTweenLeavesItIdleAndRestartable) {
    auto t = std::make_shared<TweenFloat>();
    t->tween(0, 100, nullptr, 100);
    TweenManager::update(20);
    t->paused = true;
    // Finishing while paused takes the tween off the list but leaves its value at 20 instead of
    // moving it to 100.
    TweenManager::finish(t);
    EXPECT_TRUE(TweenManager::activeObjects.empty());
    EXPECT_FALSE(t->active);
    EXPECT_DOUBLE_EQ(t->value, 20);
    // Nothing here resets paused, so the finish or the new start has to clear it for this run to
    // reach 10.
    t->tween(0, 10, nullptr, 20);
    ASSERT_EQ(TweenManager::activeObjects.size(), 1u);
    TweenManager::update(20);
    EXPECT_DOUBLE_EQ(t->value, 10);
    EXPECT_TRUE(t->finished);
}

TEST_F(Tweens, CancelInItsOwnLastUpdateStillCompletesButIsNotFinished) {
    auto t = std::make_shared<TweenFloat>();
    int completes = 0;
    t->doOnUpdate(rt::Function::fromLambda([&] {
        // finished is already true during the last onUpdate, so this cancels only in the second
        // step. Completion still runs, but the cancel wins over the final state: the flag reads
        // false and the finished list stays empty.
        if (t->finished) TweenManager::cancel(t);
    }));
    t->doOnComplete(rt::Function::fromLambda([&] { ++completes; }));
    t->tween(0, 1, nullptr, 20);
    TweenManager::update(10);
    TweenManager::update(10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->finished);
    EXPECT_TRUE(TweenManager::activeObjects.empty());
    EXPECT_TRUE(TweenManager::finishedObjects.empty());
}

// A tween never started has no easing: advancing one that eases by name is the runtime's null-access error, as
// a text error; a timer, which eases nothing, just ends.
TEST_F(Tweens, NeverStartedTweensAdvancedByNameFailAsTextErrors) {
    const std::vector<rt::Dynamic> step{rt::Dynamic(10)};
    for (auto tween : {rt::Dynamic(std::make_shared<TweenFloat>()), rt::Dynamic(std::make_shared<TweenFloat2>())}) {
        try {
            rt::reflect::callMethod(tween, "update", step);
            // Without this a call that throws nothing would pass unnoticed. It does not stop the
            // loop, so the second tween type is still tried.
            ADD_FAILURE() << "no error";
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "Null Object Reference");
        }
    }
    auto timer = std::make_shared<TweenTimer>();
    rt::reflect::callMethod(rt::Dynamic(timer), "update", step);
    EXPECT_TRUE(timer->finished);
}

// Callbacks that cancel or finish other tweens during the walk: every tween listed at the start is advanced once
// at most, none twice, and the walk never reads past the list.
TEST_F(Tweens, CallbacksThatEndOtherTweensSkipNothingAndRepeatNothing) {
    constexpr int n = 8;
    std::vector<std::shared_ptr<TweenFloat>> tweens;
    std::vector<int> calls(n, 0);
    for (int i = 0; i < n; ++i) {
        auto t = std::make_shared<TweenFloat>();
        // The index is captured by value because the loop variable changes and dies, while the
        // counters are shared by reference.
        t->doOnUpdate(rt::Function::fromLambda([&calls, i] { ++calls[static_cast<std::size_t>(i)]; }));
        t->tween(0, 1, nullptr, 1000);
        tweens.push_back(t);
    }
    // The walk goes from the last listed to the first: tween 6 cancels 0, 1 and 2 and finishes 3, which the walk
    // has not reached, and cancels 7, which it has.
    tweens[6]->doOnUpdate(rt::Function::fromLambda([&] {
        ++calls[6];
        for (int k : {0, 1, 2, 7}) TweenManager::cancel(tweens[static_cast<std::size_t>(k)]);
        TweenManager::finish(tweens[3]);
    }));
    TweenManager::update(10);
    // Tween 7 was advanced before its cancel, tweens 0 to 2 never were, and tween 3 gets a single
    // onUpdate although it was finished in mid-walk.
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(tweens[3]->finished);
    EXPECT_EQ(TweenManager::activeObjects.size(), 3u);  // 4, 5 and 6
    TweenManager::update(10);
    // Tween 6 repeats its cancels and its finish in this step. On tweens that have already ended
    // they have no effect, so only 4, 5 and 6 count again.
    EXPECT_EQ(calls, (std::vector<int>{0, 0, 0, 1, 2, 2, 2, 1}));
}

}  // namespace
