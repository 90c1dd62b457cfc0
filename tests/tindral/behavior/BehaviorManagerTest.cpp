/*
 * Tests the manager that holds a set of behaviours and passes messages and attribute access on to
 * their scripts. The usual path is add, then initScripts, which creates the script objects, then
 * call for all behaviours or call2 for a named one. MessageProbe answers "reply" or fails on
 * request, while SilentProbe has no such method and records what reaches forwardMessage. The tests
 * also cover disabled behaviours, shared names and use after destroy.
 */
#include <gtest/gtest.h>

#include "Probes.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/RegisterAll.h"
#include "tindral/behavior/BehaviorManager.h"

namespace {

using scripts::MessageProbe;
using scripts::SilentProbe;
using tindral::behavior::Behavior;
using tindral::behavior::BehaviorManager;
using tindral::test::sceneBehavior;

class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        tindral::registerAll();
        MessageProbe::staticClass();
        SilentProbe::staticClass();
    }

    // A behaviour answering reply with the value (a probe without the method for "silent").
    std::shared_ptr<Behavior> add(const std::string& name, const std::string& kind, rt::Dynamic reply = {}) {
        // A "silent" behaviour gets no attributes, and its reply is dropped. For the other kinds
        // Fail is true only for "fail", so "answer" returns the given value, or null when none is
        // given.
        auto b = kind == "silent" ? sceneBehavior(engine, name, "scripts.SilentProbe")
                                  : sceneBehavior(engine, name, "scripts.MessageProbe",
                                                  {{"Reply", "text", reply}, {"Fail", "bool", kind == "fail"}});
        manager.add(b);
        return b;
    }
    // Needs initScripts to have run, since the script is dereferenced. On a behaviour with another
    // script class the cast throws std::bad_cast.
    static MessageProbe& probe(const std::shared_ptr<Behavior>& b) { return dynamic_cast<MessageProbe&>(*b->script); }

    std::shared_ptr<tindral::Engine> engine = std::make_shared<tindral::Engine>();
    BehaviorManager manager;
};

TEST_F(Manager, CallGivesTheResultOfTheLastMethodThatRan) {
    struct Case {
        std::vector<std::pair<std::string, rt::Dynamic>> behaviors;  // kind, reply
        rt::Dynamic expected;
    };
    // In the first case 1 is replaced by the null of the last answer, because a method that ran
    // counts even when it returns null. In the second and third, the silent and the failing
    // behaviour leave the earlier 1 in place.
    const Case cases[] = {
        {{{"answer", rt::Dynamic(1)}, {"silent", {}}, {"answer", {}}}, rt::Dynamic()},
        {{{"answer", rt::Dynamic(1)}, {"silent", {}}}, rt::Dynamic(1)},
        {{{"answer", rt::Dynamic(1)}, {"fail", {}}}, rt::Dynamic(1)},
        {{{"silent", {}}}, rt::Dynamic()},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case keeps the behaviours of the previous case from answering.
        manager = BehaviorManager();
        int i = 0;
        for (const auto& [kind, reply] : c.behaviors) add("b" + std::to_string(i++), kind, reply);
        manager.initScripts();
        rt::TraceCapture traces;
        EXPECT_EQ(manager.call("reply", nullptr), c.expected);
    }
}

TEST_F(Manager, MessagesSkipDisabledAndScriptlessBehavioursAndFallBackToForwardMessage) {
    auto first = add("first", "answer", rt::Dynamic(1));
    auto silent = add("silent", "silent");
    manager.call("reply", nullptr);  // no script yet: nobody is reached
    manager.initScripts();
    EXPECT_EQ(dynamic_cast<SilentProbe&>(*silent->script).forwarded.size(), 0u);
    manager.call("reply", nullptr);
    // One entry, not two: the call made before initScripts was not kept for later delivery.
    EXPECT_EQ(dynamic_cast<SilentProbe&>(*silent->script).forwarded, std::vector<std::string>{"reply"});
    manager.disableBehavior("first");
    // With "first" disabled just the silent script is reached, and forwarding gives no result, so
    // the answer is null instead of 1.
    EXPECT_TRUE(manager.call("reply", nullptr).isNull());
    EXPECT_TRUE(manager.call2("first", "reply", nullptr).isNull());
    EXPECT_TRUE(manager.call2("nobody", "reply", nullptr).isNull());
    manager.enableBehavior("first");
    EXPECT_EQ(manager.call2("first", "reply", nullptr), rt::Dynamic(1));
}

TEST_F(Manager, TextErrorInAHandlerIsTracedAndAnsweredByForwardMessage) {
    auto failing = add("failing", "fail");
    manager.initScripts();
    rt::TraceCapture traces;
    EXPECT_TRUE(manager.call2("failing", "reply", nullptr).isNull());
    // The script that failed is itself offered the message through forwardMessage, and the error
    // does not reach the caller.
    EXPECT_EQ(probe(failing).forwarded, std::vector<std::string>{"reply"});
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_NE(traces.lines()[0].find("bad reply"), std::string::npos);
}

TEST_F(Manager, TwoBehavioursOfOneNameAllHearCallTheLastOneTheRest) {
    auto a = add("same", "answer", rt::Dynamic("a"));
    auto b = add("same", "answer", rt::Dynamic("b"));
    manager.initScripts();
    EXPECT_EQ(manager.call("reply", nullptr), rt::Dynamic("b"));
    // The lookup by name finds the behaviour added last, while call still runs both in the order
    // they were added.
    EXPECT_EQ(manager.call2("same", "reply", nullptr), rt::Dynamic("b"));
    EXPECT_EQ(manager.getAttribute("same", "Reply"), rt::Dynamic("b"));
    manager.disableBehavior("same");
    EXPECT_TRUE(a->enabled);
    EXPECT_FALSE(b->enabled);
}

TEST_F(Manager, AttributesByNameAndTheirTraces) {
    auto b = add("probe", "answer", rt::Dynamic("x"));
    manager.initScripts();
    EXPECT_EQ(manager.getAttribute("probe", "Reply"), rt::Dynamic("x"));  // through the name map
    EXPECT_EQ(manager.getAttribute("probe", "_reply"), rt::Dynamic("x"));
    // Writing needs the field name "_reply", whereas reading above also accepted the attribute
    // name "Reply".
    manager.setAttribute("probe", "_reply", rt::Dynamic("y"));
    EXPECT_EQ(probe(b)._reply, rt::Dynamic("y"));
    try {
        manager.setAttribute("probe", "Reply", rt::Dynamic("z"));  // not translated
        ADD_FAILURE();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Invalid field:Reply");
    }
    // An unknown behaviour is milder than an unknown field: it leaves a warning and nothing is
    // thrown.
    rt::TraceCapture traces;
    EXPECT_TRUE(manager.getAttribute("ghost", "Reply").isNull());
    manager.setAttribute("ghost", "_reply", rt::Dynamic(1));
    ASSERT_EQ(traces.lines().size(), 2u);
    for (const auto& line : traces.lines()) {
        EXPECT_NE(line.find(": Warning: Behavior does not exist - ghost"), std::string::npos) << line;
    }
}

TEST_F(Manager, EnableRunsAPendingInitOnceAndInitScriptsReplacesScripts) {
    auto b = add("probe", "answer");
    // Setting the flag before initScripts gives a script object whose init is still pending, which
    // is why inits stays 0 until enableBehavior.
    b->enabled = false;
    manager.initScripts();
    ASSERT_TRUE(b->script);
    EXPECT_EQ(probe(b).inits, 0);
    manager.enableBehavior("probe");
    EXPECT_EQ(probe(b).inits, 1);
    EXPECT_TRUE(b->script->scriptInit);
    manager.disableBehavior("probe");
    manager.enableBehavior("probe");
    EXPECT_EQ(probe(b).inits, 1);
    auto old = b->script;
    manager.initScripts();
    EXPECT_NE(b->script, old);
    // The count belongs to the new script object, so 1 means that its own init ran once.
    EXPECT_EQ(probe(b).inits, 1);

    auto failing = add("failing", "fail");
    failing->enabled = false;
    manager.initScripts();
    rt::TraceCapture traces;
    manager.enableBehavior("failing");
    EXPECT_TRUE(failing->enabled);
    // The behaviour stays enabled although its init failed, and scriptInit remains false to record
    // that.
    EXPECT_FALSE(failing->script->scriptInit);
    ASSERT_EQ(traces.lines().size(), 2u);
    EXPECT_NE(traces.lines()[0].find("Error in when created for behavior: failing"), std::string::npos);
    EXPECT_NE(traces.lines()[1].find("init failed"), std::string::npos);
}

TEST_F(Manager, DestroyedManagerActsAsEmpty) {
    add("probe", "answer", rt::Dynamic(1));
    manager.initScripts();
    manager.destroy();
    EXPECT_TRUE(manager.call("reply", nullptr).isNull());
    EXPECT_TRUE(manager.call2("probe", "reply", nullptr).isNull());
    EXPECT_FALSE(manager.hasBehavior("probe"));
    EXPECT_FALSE(manager.isBehaviorEnabled("probe"));
    // These calls have no result to compare. They pass if none of them throws on the destroyed
    // manager.
    manager.enableBehavior("probe");
    manager.disableBehavior("probe");
    manager.initScripts();
    manager.add(sceneBehavior(engine, "late", "scripts.SilentProbe"));
    rt::TraceCapture traces;
    EXPECT_TRUE(manager.getAttribute("probe", "Reply").isNull());
    manager.setAttribute("probe", "_reply", rt::Dynamic(2));
    // One warning comes from the read and one from the write, as for a behaviour that does not
    // exist.
    EXPECT_EQ(traces.lines().size(), 2u);
}

}  // namespace
