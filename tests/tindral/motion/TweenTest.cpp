/*
 * Steps tweens by hand through the static TweenManager and checks values, flags and callbacks
 * between steps. The list of running tweens is static, so the fixture resets it around each test.
 * A tween joins it through tween(), advances in update() and leaves by finishing or by cancel().
 */
#include <gtest/gtest.h>

#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace {

using tindral::utils::motion::Easing;
using tindral::utils::motion::TweenFloat;
using tindral::utils::motion::TweenManager;

class Tweens : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::resetStatics(); }
    void TearDown() override { TweenManager::resetStatics(); }
};

TEST_F(Tweens, RunToTheirEndInSteps) {
    auto t = std::make_shared<TweenFloat>();
    int updates = 0, completes = 0, updatesAtComplete = -1;
    t->doOnUpdate(rt::Function::fromLambda([&] { ++updates; }));
    t->doOnComplete(rt::Function::fromLambda([&] {
        ++completes;
        updatesAtComplete = updates;
    }));
    t->tween(0, 100, Easing::linear, 1000);
    TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 1);
    // One step is already done, so 99 more make 100 steps of 10, exactly the 1000 duration.
    for (int i = 1; i < 100; ++i) TweenManager::update(10);
    EXPECT_DOUBLE_EQ(t->value, 100);
    EXPECT_TRUE(t->finished);
    EXPECT_EQ(updates, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updatesAtComplete, 100);
    EXPECT_TRUE(TweenManager::activeObjects.empty());
    EXPECT_TRUE(t->updated);
    TweenManager::update(10);
    EXPECT_FALSE(t->updated);
}

TEST_F(Tweens, ZeroDurationEndsAtOnceAndRestartKeepsOneEntry) {
    auto t = std::make_shared<TweenFloat>();
    t->tween(3, 7, nullptr, 0);
    EXPECT_TRUE(t->finished);
    EXPECT_DOUBLE_EQ(t->value, 7);
    EXPECT_TRUE(TweenManager::activeObjects.empty());

    t->tween(0, 10, nullptr, 100);
    TweenManager::update(50);
    // Restarted at 50 of 100: the running entry is reused and its time goes back to 0.
    t->tween(20, 30, nullptr, 100);
    EXPECT_EQ(TweenManager::activeObjects.size(), 1u);
    EXPECT_EQ(t->time, 0);
    TweenManager::update(500);  // clamped at the end
    EXPECT_DOUBLE_EQ(t->value, 30);

    auto c = std::make_shared<TweenFloat>();
    c->tween(0, 10, nullptr, 100);
    TweenManager::update(30);
    TweenManager::cancel(c);
    // Cancelled at 30 of 100, the value stays at 3; a tween still running would reach 6 here.
    TweenManager::update(30);
    EXPECT_DOUBLE_EQ(c->value, 3);
    EXPECT_FALSE(c->active);
}

TEST_F(Tweens, TweenStartedByACallbackWaitsForTheNextStep) {
    auto first = std::make_shared<TweenFloat>();
    auto second = std::make_shared<TweenFloat>();
    // The callback runs inside update(10), so a tween stepped in that same pass would already show
    // a time of 10.
    first->doOnComplete(rt::Function::fromLambda([&] { second->tween(0, 10, nullptr, 100); }));
    first->tween(0, 1, nullptr, 10);
    TweenManager::update(10);
    EXPECT_TRUE(first->finished);
    EXPECT_TRUE(second->active);
    EXPECT_EQ(second->time, 0);
    TweenManager::update(10);
    EXPECT_EQ(second->time, 10);
}

}  // namespace
