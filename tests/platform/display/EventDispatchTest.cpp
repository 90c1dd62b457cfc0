/*
 * Exercises event dispatch and the display tree it travels through. Listeners append short strings
 * to a log, and each test compares the whole log, so a missing, extra or misplaced call fails it.
 * Propagation, listener changes during a dispatch and registration rules come first, then the
 * events sent when the tree changes and the child order. The last tests cover the frame broadcast,
 * which reaches objects off the stage too, and the errors thrown inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// Each entry reads tag:name:phase, such as "high:inner:2", where phase 1 is capture, 2 the target
// and 3 bubbling. The log is held by reference and must outlive every dispatch that can call the
// listener. A current target that is not a display object, such as a plain EventDispatcher, is
// logged as "?".
rt::Function logger(Log& log, std::string tag) {
    return rt::Function::fromLambda([&log, tag](std::shared_ptr<Event> e) {
        auto* cur = dynamic_cast<DisplayObject*>(e->currentTarget.get());
        log.push_back(tag + ":" + (cur ? cur->name() : "?") + ":" + std::to_string(int(e->eventPhase)));
    });
}

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// A chain of stage, outer, inner. The names are set because the log entries show them.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> outer = named("outer");
    std::shared_ptr<Sprite> inner = named("inner");
    Tree() {
        stage->setName("stage");
        stage->addChild(outer);
        outer->addChild(inner);
    }
};

}  // namespace

TEST(EventDispatch, CaptureTargetBubbleOrderWithPriorities) {
    Tree t;
    Log log;
    t.stage->addEventListener("ping", logger(log, "capture"), true);
    t.outer->addEventListener("ping", logger(log, "capture"), true);
    t.inner->addEventListener("ping", logger(log, "capture-on-target"), true);  // not called at the target
    // Priority 5 runs before 0 although it is registered later; the two listeners at 0 keep their
    // order of registration, low before low2.
    t.inner->addEventListener("ping", logger(log, "low"), false, 0);
    t.inner->addEventListener("ping", logger(log, "high"), false, 5);
    t.inner->addEventListener("ping", logger(log, "low2"), false, 0);
    t.outer->addEventListener("ping", logger(log, "bubble"));
    t.stage->addEventListener("ping", logger(log, "bubble"));

    t.inner->dispatchEvent(std::make_shared<Event>("ping", true));
    EXPECT_EQ(log, (Log{"capture:stage:1", "capture:outer:1", "high:inner:2", "low:inner:2", "low2:inner:2",
                        "bubble:outer:3", "bubble:stage:3"}));

    // Without bubbling the ancestors see only the capture phase.
    log.clear();
    t.inner->dispatchEvent(std::make_shared<Event>("ping", false));
    EXPECT_EQ(log, (Log{"capture:stage:1", "capture:outer:1", "high:inner:2", "low:inner:2", "low2:inner:2"}));
}

TEST(EventDispatch, StoppingPropagation) {
    struct Case {
        bool immediate;
        Log expected;
    };
    // Either way the bubble listener on outer must stay silent. A plain stop still lets the
    // target's second listener run, while an immediate stop ends the dispatch after the first.
    for (const Case& c : {Case{false, {"a:inner:2", "b:inner:2"}}, Case{true, {"a:inner:2"}}}) {
        Tree t;
        Log log;
        t.inner->addEventListener("ping", rt::Function::fromLambda([&](std::shared_ptr<Event> e) {
                                      log.push_back("a:inner:2");
                                      if (c.immediate)
                                          e->stopImmediatePropagation();
                                      else
                                          e->stopPropagation();
                                  }));
        t.inner->addEventListener("ping", logger(log, "b"));
        t.outer->addEventListener("ping", logger(log, "bubble"));
        t.inner->dispatchEvent(std::make_shared<Event>("ping", true));
        EXPECT_EQ(log, c.expected) << "immediate " << c.immediate;
    }
}

TEST(EventDispatch, ListenerRemovingItselfAndAddingAnother) {
    EventDispatcher d;
    Log log;
    // Declared before it is assigned because the lambda captures it by reference, to hand its own
    // registration to removeEventListener.
    rt::Function self;
    rt::Function late = logger(log, "late");
    self = rt::Function::fromLambda([&](std::shared_ptr<Event>) {
        log.push_back("self");
        // Removing the running listener must not make the dispatch skip the one that follows it.
        d.removeEventListener("x", self);
        d.addEventListener("x", late);
    });
    d.addEventListener("x", self);
    d.addEventListener("x", logger(log, "next"));
    d.dispatchEvent(std::make_shared<Event>("x"));
    // The next listener still runs; the one added during the dispatch waits for the next one.
    EXPECT_EQ(log, (Log{"self", "next:?:2"}));
    log.clear();
    d.dispatchEvent(std::make_shared<Event>("x"));
    // The first dispatch left next and late registered, in that order, so self is gone and late
    // now gets its turn.
    EXPECT_EQ(log, (Log{"next:?:2", "late:?:2"}));
}

TEST(EventDispatch, ListenerRemovedByAnEarlierOneIsNotCalled) {
    EventDispatcher d;
    Log log;
    rt::Function second = logger(log, "second");
    // Registered first at the same priority, so it runs before second and removes it in time. In
    // the other order, second would already have logged.
    d.addEventListener("x",
                       rt::Function::fromLambda([&](std::shared_ptr<Event>) { d.removeEventListener("x", second); }));
    d.addEventListener("x", second);
    d.dispatchEvent(std::make_shared<Event>("x"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(d.hasEventListener("nothing"));
}

TEST(EventDispatch, RegistrationRules) {
    EventDispatcher d;
    Log log;
    rt::Function f = logger(log, "f");
    d.addEventListener("x", f);
    d.addEventListener("x", f);        // again: ignored
    d.addEventListener("x", f, true);  // the capture phase is another registration
    // An empty function leaves no registration behind: once both entries of f are removed,
    // hasEventListener below is false.
    d.addEventListener("x", rt::Function());
    EXPECT_TRUE(d.hasEventListener("x"));
    d.dispatchEvent(std::make_shared<Event>("x"));
    // One call only: the duplicate was dropped, and the capture registration is not called at the
    // target.
    EXPECT_EQ(log.size(), 1u);
    d.removeEventListener("x", logger(log, "other"));  // not registered: nothing happens
    d.removeEventListener("x", f);
    // Removal matches the phase as well, so the capture registration of f is still there.
    EXPECT_TRUE(d.hasEventListener("x"));
    d.removeEventListener("x", f, true);
    EXPECT_FALSE(d.hasEventListener("x"));
    EXPECT_FALSE(d.dispatchEvent(nullptr));
}

TEST(EventDispatch, PreventDefaultAndRedispatch) {
    Tree t;
    t.inner->addEventListener("x", rt::Function::fromLambda([](std::shared_ptr<Event> e) { e->preventDefault(); }));
    // dispatchEvent returns false when a listener prevented the default, which has an effect only
    // if the event's third argument made it cancelable.
    EXPECT_TRUE(t.inner->dispatchEvent(std::make_shared<Event>("x", false, false)));  // not cancelable
    auto e = std::make_shared<Event>("x", false, true);
    EXPECT_FALSE(t.inner->dispatchEvent(e));
    EXPECT_EQ(e->target.get(), t.inner.get());
    // Once the dispatch is over the current target is cleared, while the target stays readable.
    EXPECT_EQ(e->currentTarget, nullptr);
    // Dispatching it again sends a copy; the first keeps its target.
    std::shared_ptr<Event> seen;
    t.outer->addEventListener("x", rt::Function::fromLambda([&](std::shared_ptr<Event> ev) { seen = ev; }));
    t.outer->dispatchEvent(e);
    ASSERT_TRUE(seen);
    EXPECT_NE(seen.get(), e.get());
    EXPECT_EQ(seen->target.get(), t.outer.get());
    EXPECT_EQ(e->target.get(), t.inner.get());
}

TEST(EventDispatch, AddedAndRemovedEvents) {
    auto stage = std::make_shared<Stage>(50, 50);
    auto parent = named("parent");
    auto child = named("child");
    auto grandchild = named("grandchild");
    child->addChild(grandchild);
    Log log;
    // The grandchild was attached before this loop, so its own adding is not in the log.
    for (auto* o : {parent.get(), child.get(), grandchild.get()}) {
        o->addEventListener(Event::ADDED, logger(log, "added"));
        o->addEventListener(Event::ADDED_TO_STAGE, logger(log, "onStage"));
        o->addEventListener(Event::REMOVED, logger(log, "removed"));
        o->addEventListener(Event::REMOVED_FROM_STAGE, logger(log, "offStage"));
    }
    parent->addChild(child);  // off the stage: only "added", bubbling
    // The event starts at the child and climbs, so the grandchild below it hears nothing.
    EXPECT_EQ(log, (Log{"added:child:2", "added:parent:3"}));
    log.clear();
    stage->addChild(parent);
    // Only the parent was added, but each object beneath it has reached the stage, and each is
    // told directly as a target, from the top down.
    EXPECT_EQ(log, (Log{"added:parent:2", "onStage:parent:2", "onStage:child:2", "onStage:grandchild:2"}));
    EXPECT_EQ(grandchild->stage(), stage.get());
    log.clear();
    parent->removeChild(child);
    // The removed event still bubbles to the old parent, and comes before the child and its
    // descendants are told they left the stage.
    EXPECT_EQ(log, (Log{"removed:child:2", "removed:parent:3", "offStage:child:2", "offStage:grandchild:2"}));
    EXPECT_EQ(grandchild->stage(), nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    // Removing what is not a child does nothing.
    log.clear();
    EXPECT_EQ(parent->removeChild(child), nullptr);
    // A typed null pointer is accepted and gives null back, unlike addChild, which throws on null.
    EXPECT_EQ(parent->removeChild(std::shared_ptr<DisplayObject>()), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(EventDispatch, ContainerIndexOperations) {
    auto c = std::make_shared<Sprite>();
    auto a = named("a"), b = named("b"), d = named("d");
    c->addChild(a);
    c->addChild(b);
    // The order is now d, a, b. Re-adding d gives a, b, d; moving it to 0 gives d, a, b again;
    // swapping a and b ends with d, b, a, so b is at index 1.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildIndex(d), 0);
    EXPECT_EQ(c->getChildAt(2), b);
    c->addChild(d);  // re-adding moves it on top
    EXPECT_EQ(c->getChildIndex(d), 2);
    c->setChildIndex(d, 0);
    c->swapChildren(a, b);
    EXPECT_EQ(c->getChildByName("b"), c->getChildAt(1));
    EXPECT_EQ(c->getChildIndex(named("stranger")), -1);
    // With three children the last valid index is 2.
    EXPECT_THROW(c->getChildAt(3), rt::TextError);
    EXPECT_THROW(c->addChildAt(named("x"), 5), rt::TextError);
    EXPECT_THROW(c->setChildIndex(a, -1), rt::TextError);
    // A container can go neither into itself nor into its own child, as either would close a loop
    // in the tree.
    EXPECT_THROW(c->addChild(c), rt::TextError);
    EXPECT_THROW(a->addChild(c), rt::TextError);
    EXPECT_THROW(c->addChild(nullptr), rt::TextError);
    // Moving a child to another container takes it out of the first.
    auto other = std::make_shared<Sprite>();
    other->addChild(a);
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    // Emptying a container that has no children is allowed.
    c->removeChildren();
}

TEST(EventDispatch, EnterFrameReachesListenersOnAndOffTheStage) {
    auto stage = std::make_shared<Stage>(50, 50);
    stage->setName("stage");
    Log log;
    // This is the only owner, so the reset in early's listener destroys the sprite in the middle
    // of the broadcast. Early registers first and doomed last, which puts the destruction before
    // doomed's turn.
    std::shared_ptr<Sprite> doomed = named("doomed");
    auto early = named("early");
    early->addEventListener(Event::ENTER_FRAME,
                            rt::Function::fromLambda([&](std::shared_ptr<Event>) { doomed.reset(); }));
    auto onStage = named("on");
    auto offStage = named("off");
    stage->addChild(onStage);
    rt::Function frame = logger(log, "frame");
    stage->addEventListener(Event::ENTER_FRAME, frame);
    onStage->addEventListener(Event::ENTER_FRAME, frame);
    offStage->addEventListener(Event::ENTER_FRAME, frame);
    // Destroyed by an earlier listener of the same broadcast: skipped, not touched.
    doomed->addEventListener(Event::ENTER_FRAME, frame);
    stage->enterFrame();
    EXPECT_EQ(log, (Log{"frame:stage:2", "frame:on:2", "frame:off:2"}));
    log.clear();
    offStage->removeEventListener(Event::ENTER_FRAME, frame);
    // A deactivated stage still delivers frames: the entry for off is missing only because its
    // listener was removed.
    stage->injectActivate(false);
    stage->enterFrame();
    EXPECT_EQ(log, (Log{"frame:stage:2", "frame:on:2"}));
}

TEST(EventDispatch, ErrorsLeavingAFrameHandlerGoToTheUncaughtErrorEvent) {
    auto stage = std::make_shared<Stage>(50, 50);
    int later = 0;
    // Registered before the counting listener, so the error is thrown before that one has had its
    // turn.
    stage->addEventListener(Event::ENTER_FRAME,
                            rt::Function::fromLambda([](std::shared_ptr<Event>) { throw rt::TextError("boom"); }));
    auto other = named("other");
    other->addEventListener(Event::ENTER_FRAME, rt::Function::fromLambda([&](std::shared_ptr<Event>) { ++later; }));
    std::vector<std::string> reported;
    bool prevent = false;
    stage->uncaughtErrorEvents()->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                   rt::Function::fromLambda([&](std::shared_ptr<Event> e) {
                                                       // The cast gives null for another event type, which
                                                       // would be reported as "?" and fail the comparison.
                                                       auto u = std::dynamic_pointer_cast<UncaughtErrorEvent>(e);
                                                       reported.push_back(u ? u->error.toString() : "?");
                                                       if (prevent) e->preventDefault();
                                                   }));
    // Not prevented: the error travels on to the application after the report.
    EXPECT_THROW(stage->enterFrame(), rt::TextError);
    EXPECT_EQ(reported, (std::vector<std::string>{"boom"}));
    // Prevented: the frame carries on with the other listeners.
    prevent = true;
    EXPECT_NO_THROW(stage->enterFrame());
    EXPECT_EQ(reported.size(), 2u);
    // Two frames ran but only one call was counted: the error that left the first frame ended it
    // before this listener was reached.
    EXPECT_EQ(later, 1);
}
