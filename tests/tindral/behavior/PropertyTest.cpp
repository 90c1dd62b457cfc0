/*
 * Drives a scene script's property-change listeners and attribute tweens directly, with no
 * behaviour or scene around it. The listener tests register callables that write into the
 * fixture's log, call propertyChanged, and compare the log to see who ran and in what order. The
 * tween test moves time by hand through TweenManager::update and reads the script's field after
 * each step. The tween manager's state is static and so shared between tests, which is why the
 * fixture resets it on both sides of each one.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "runtime/ArrayBase.h"
#include "runtime/MapBase.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tindral/RegisterAll.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenManager.h"

namespace {

using tindral::utils::motion::TweenManager;

class Properties : public ::testing::Test {
protected:
    void SetUp() override {
        tindral::registerAll();
        TweenManager::resetStatics();
    }
    void TearDown() override { TweenManager::resetStatics(); }

    // A listener that logs its name and the value, and then runs then.
    rt::Function logging(const std::string& name, std::function<void()> then = {}) {
        // Name and then are copied into the callable, while the log is reached through this, so a
        // listener must not be called after its fixture is gone.
        return rt::Function::fromLambda([this, name, then](const rt::Dynamic& value, const rt::Dynamic&) {
            log.push_back(name + "=" + value.toString());
            if (then) then();
        });
    }

    std::shared_ptr<scripts::MessageProbe> script = std::make_shared<scripts::MessageProbe>();
    std::vector<std::string> log;
};

TEST_F(Properties, ListenersAreCalledInOrderOnlyOnceOneIsRegistered) {
    // With no listener registered yet, this change leaves no trace in the log; the later
    // comparison would show a "_HP=1" entry otherwise.
    script->propertyChanged("_HP", rt::Dynamic(1));
    EXPECT_FALSE(script->checkProperties);
    script->addPropertyChangeListener("_HP", nullptr, logging("a"));
    script->addPropertyChangeListener("_HP", nullptr, logging("b"));
    EXPECT_TRUE(script->checkProperties);
    script->propertyChanged("_HP", rt::Dynamic(3));
    script->propertyChanged("_Other", rt::Dynamic(4));
    EXPECT_EQ(log, (std::vector<std::string>{"a=3", "b=3"}));

    // Clearing drops the listeners but not the checkProperties flag, which stays true once a
    // registration has set it.
    script->clearListeners();
    script->propertyChanged("_HP", rt::Dynamic(5));
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(script->checkProperties);
}

TEST_F(Properties, ASelfRemovingPairedListenerLeavesBothListsAndTheNextStillRuns) {
    rt::Function self;
    // The callable logs first and then erases itself from A's list while that list is being run.
    // It touches A alone, so its entry in B has to be taken off by propertyChanged.
    self = logging("self", [&] {
        auto list = script->propertyChangeListeners->get("A");
        auto& items = list->items();
        items.erase(std::find(items.begin(), items.end(), self));
    });
    // The second key makes this a paired registration: one callable joins the lists of both A and
    // B.
    script->addPropertyChangeListener("A", rt::Dynamic("B"), self);
    script->addPropertyChangeListener("A", nullptr, logging("next"));
    script->addPropertyChangeListener("B", nullptr, logging("other"));
    // By name the pairs are a map from the callable to the two lists it joined.
    auto pairs = rt::reflect::field(rt::Dynamic(script), "equalityPairs").as<rt::MapBase>();
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs->count(), 1);
    auto lists = pairs->getDynamic(rt::Dynamic(self)).as<rt::ArrayBase>();
    ASSERT_TRUE(lists);
    ASSERT_EQ(lists->length(), 2);
    EXPECT_EQ(lists->getDynamic(0), rt::Dynamic(script->propertyChangeListeners->get("A")));
    EXPECT_EQ(lists->getDynamic(1), rt::Dynamic(script->propertyChangeListeners->get("B")));
    script->propertyChanged("A", rt::Dynamic(1));
    EXPECT_EQ(log, (std::vector<std::string>{"self=1", "next=1"}));
    EXPECT_EQ(script->propertyChangeListeners->get("B")->length(), 1);  // only "other" is left
    EXPECT_EQ(script->equalityPairs->count(), 0);
    // A change of B now reaches "other" alone, since the paired listener is gone from this list
    // too.
    script->propertyChanged("B", rt::Dynamic(2));
    EXPECT_EQ(log.back(), "other=2");
    self = nullptr;
}

TEST_F(Properties, ATextErrorIsTracedAndTheOthersRun) {
    script->addPropertyChangeListener("_HP", nullptr, logging("bad", [] { throw rt::TextError("listener broke"); }));
    script->addPropertyChangeListener("_HP", nullptr, logging("good"));
    rt::TraceCapture traces;
    script->propertyChanged("_HP", rt::Dynamic(1));
    // The log entry is written before the throw, so "bad=1" is present although that listener
    // failed.
    EXPECT_EQ(log, (std::vector<std::string>{"bad=1", "good=1"}));
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("listener broke"), std::string::npos);
}

TEST_F(Properties, AttributeTweensWriteTheFieldAndReuseTheirTween) {
    script->_reply = rt::Dynamic(0);
    script->tweenNumber("_reply", 100, rt::Dynamic(), nullptr);  // 1 s when no duration is given
    auto tween = script->attributeTweens->get("_reply");
    ASSERT_TRUE(tween);
    EXPECT_EQ(tween->duration, 1000);
    // Ten steps of 10 ms are 100 ms of 1000, a tenth of the way from 0 to 100, hence 10. The null
    // easing therefore advances linearly.
    for (int i = 0; i < 10; ++i) TweenManager::update(10);
    EXPECT_DOUBLE_EQ(script->_reply.toFloat(), 10);

    script->pauseTweens();
    TweenManager::update(10);
    EXPECT_DOUBLE_EQ(script->_reply.toFloat(), 10);
    script->unpauseTweens();

    // The new tween starts from the current 10 and lasts 100 ms, so 50 ms brings it halfway to 0,
    // at 5.
    script->tweenNumber("_reply", 0, rt::Dynamic(0.1), tindral::utils::motion::Easing::linear);
    EXPECT_EQ(script->attributeTweens->get("_reply"), tween);
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(script->_reply.toFloat(), 5);
    // Aborting leaves the field at the value it had reached, and a name with no tween is accepted
    // quietly.
    script->abortTweenNumber("_reply");
    script->abortTweenNumber("_never");
    TweenManager::update(50);
    EXPECT_DOUBLE_EQ(script->_reply.toFloat(), 5);
    EXPECT_FALSE(tween->active);

    // 0.0005 s is half a millisecond, which comes to 0 whole milliseconds; the field holds 7
    // before any update is run.
    script->tweenNumber("_reply", 7, rt::Dynamic(0.0005), nullptr);  // 0 ms: at once
    EXPECT_DOUBLE_EQ(script->_reply.toFloat(), 7);
}

}  // namespace
