/*
 * Checks how trace lines are formatted, switched off and captured, and which errors the checked
 * pointer helpers and throwValue raise. Trace tests open a capture before tracing and then compare
 * what it gathered.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"

namespace {

TEST(Trace, FormatsWithAndWithoutPosition) {
    rt::TraceCapture capture;
    rt::trace("com/tindral/Engine", 2435, "Switching to scene 1");
    rt::trace("no position");
    rt::trace(rt::PosInfos{"Universal", 91, "Universal", "new"}, "x");
    EXPECT_EQ(capture.text(), "com/tindral/Engine:2435: Switching to scene 1\n?? no position\nUniversal:91: x");
}

TEST(Trace, SwitchTurnsTracingOff) {
    rt::TraceCapture capture;
    rt::setTraceEnabled(false);
    rt::trace("f", 1, "hidden");
    // Tracing has to be on again for the next line and for later tests.
    rt::setTraceEnabled(true);
    rt::trace("f", 2, "shown");
    EXPECT_EQ(capture.text(), "f:2: shown");
}

TEST(Trace, HereNamesThisFileBelowSrc) {
    EXPECT_EQ(rt::traceFile("/x/src/tindral/Engine.cpp"), "tindral/Engine");
    EXPECT_EQ(rt::traceFile("Main.cpp"), "Main");
    // A dot in a directory name is not an extension, so nothing is cut.
    EXPECT_EQ(rt::traceFile("a.b/c"), "a.b/c");
    rt::TraceCapture capture;
    RT_TRACE("here");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("TraceTest:"), std::string::npos);
}

struct Node : rt::Object {
    std::shared_ptr<Node> next;
};

TEST(Errors, CheckedAccess) {
    std::shared_ptr<Node> none;
    auto expectText = [](auto&& f, const char* text) {
        try {
            f();
            // Without this, a call that threw nothing would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, text);
        }
    };
    expectText([&] { (void)rt::deref(none); }, "Null Object Reference");
    expectText([&] { (void)rt::nonNull(none); }, "Null Object Reference");
    std::shared_ptr<rt::Object> plain = std::make_shared<rt::Object>();
    expectText([&] { (void)rt::cast<Node>(plain); }, "Invalid Cast");
    // Null passes through cast; a wrong type throws there, while downcast answers it with null.
    EXPECT_EQ(rt::cast<Node>(std::shared_ptr<rt::Object>()), nullptr);
    EXPECT_EQ(rt::downcast<Node>(plain), nullptr);
    // Thrown text arrives as a TextError; the number below has to arrive as a ValueError that
    // still holds 42.
    expectText([] { rt::throwValue(rt::Dynamic("as text")); }, "as text");
    try {
        rt::throwValue(rt::Dynamic(42));
    } catch (const rt::TextError&) {
        FAIL() << "a number is not a text error";
    } catch (const rt::ValueError& e) {
        EXPECT_EQ(e.value(), rt::Dynamic(42));
    }
}

}  // namespace
