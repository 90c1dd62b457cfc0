/*
 * Checks message dialogs without a display, the reported memory use and the random source. The
 * random source is static state, so one case seeds it before drawing and the other removes its
 * injected source at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/system/Memory.h"
#include "platform/system/MessageDialog.h"
#include "platform/system/Random.h"

using platform::Random;

TEST(MessageDialogTest, HeadlessRunPrintsToStandardError) {
    ASSERT_TRUE(platform::MessageDialog::headless());
    ::testing::internal::CaptureStderr();
    platform::MessageDialog::show("Error", "null");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: null\n");
}

TEST(MemoryTest, ReportsTheProcessFootprint) {
    EXPECT_GT(platform::Memory::totalMemory(), 1024u * 1024u);
}

TEST(RandomTest, DrawsLieInTheHalfOpenUnitRangeAndReplayFromASeed) {
    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 10000; ++i) {
        double r = Random::next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        first.push_back(r);
    }
    Random::seed(42);
    // Exact comparison is intended: the same seed must give identical values, not close ones.
    for (double r : first) ASSERT_EQ(Random::next(), r);
}

TEST(RandomTest, InjectedSourceIsKeptInRange) {
    // Values outside the range are corrected: 1.0 comes out below 1.0, while -0.5 and NaN come out
    // as 0.0.
    std::vector<double> script{0.25, 1.0, -0.5, std::numeric_limits<double>::quiet_NaN(), 0.0};
    std::size_t i = 0;
    // The lambda refers to the locals script and i, so it must be removed before they go out of
    // scope. The script holds exactly the five values drawn below.
    Random::setSource([&] { return script[i++]; });
    EXPECT_EQ(Random::next(), 0.25);
    EXPECT_LT(Random::next(), 1.0);
    EXPECT_EQ(Random::next(), 0.0);
    EXPECT_EQ(Random::next(), 0.0);
    EXPECT_EQ(Random::next(), 0.0);
    Random::setSource(nullptr);
    EXPECT_LT(Random::next(), 1.0);
}
