#include "GameFixture.h"

namespace tindral::test {

// The built game boots over its real assets and runs its scene for a while without an error in a script's start.
TEST_F(GameTest, BootsAndRunsItsScene) {
    auto mark = game().mark();
    game().frames(120);
    for (const auto& line : game().tracesSince(mark)) {
        EXPECT_EQ(line.find("Error in when created"), std::string::npos) << line;
    }
}

}  // namespace tindral::test
