#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tindral/behavior/Script.h"

namespace tindral::test {

// An area's operations stand in Script's by-name statics as one run, in the area's declaration order.
inline void expectStaticsRun(const std::vector<std::string>& expected) {
    const auto statics = behavior::Script::staticClass().listStatics();
    auto at = std::find(statics.begin(), statics.end(), expected.front());
    ASSERT_NE(at, statics.end());
    ASSERT_GE(statics.end() - at, std::ptrdiff_t(expected.size()));
    EXPECT_EQ(std::vector<std::string>(at, at + expected.size()), expected);
}

}  // namespace tindral::test
