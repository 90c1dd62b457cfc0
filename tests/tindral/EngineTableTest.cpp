#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tindral/Engine.h"

namespace {

using tindral::Engine;

TEST(EngineTable, StaticsInDeclarationOrderAndResetToTheirStart) {
    const rt::Class& cls = Engine::staticClass();
    auto statics = cls.listStatics();
    ASSERT_GE(statics.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(statics.begin(), statics.begin() + 4)),
              (std::vector<std::string>{"NO_PHYSICS", "DEBUG_DRAW", "IMG_BASE", "SCALE"}));
    EXPECT_EQ(statics[13], "engine");

    EXPECT_TRUE(cls.setStatic("IMG_BASE", rt::Dynamic("4x")));
    EXPECT_TRUE(cls.setStatic("SCALE", rt::Dynamic(4)));
    Engine::physicsScale = 20;
    Engine::NO_PHYSICS = true;
    Engine::engine = std::make_shared<Engine>();
    EXPECT_EQ(Engine::IMG_BASE, "4x");
    EXPECT_EQ(Engine::SCALE, 4);
    Engine::resetStatics();
    EXPECT_EQ(Engine::engine, nullptr);
    EXPECT_EQ(Engine::IMG_BASE, "");
    EXPECT_EQ(Engine::SCALE, 1.0);
    EXPECT_EQ(Engine::physicsScale, 10.0);
    EXPECT_FALSE(Engine::NO_PHYSICS);
}

}  // namespace
