#include <gtest/gtest.h>

#include <climits>

// The build must wrap signed overflow: the runtime's Int relies on it.
TEST(Build, SignedOverflowWraps) {
    volatile int x = INT_MAX;
    EXPECT_EQ(x + 1, INT_MIN);
}
