#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gl/Context.h"

// One headless GL context for a whole suite, current in every test; a machine that cannot make one skips the
// suite's tests and says why. The context is released when the suite ends, so no later suite finds it current.
class HeadlessGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { context = platform::gl::Context::createHeadless(&error); }
    static void TearDownTestSuite() { context.reset(); }
    void SetUp() override {
        if (!context) GTEST_SKIP() << "no headless GL context on this machine (EGL surfaceless): " << error;
        ASSERT_TRUE(context->makeCurrent());
    }

    static inline std::shared_ptr<platform::gl::Context> context;
    static inline std::string error;
};
