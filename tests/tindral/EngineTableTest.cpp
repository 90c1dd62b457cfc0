#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tindral/Engine.h"

namespace {

using tindral::Engine;

TEST(EngineTable, StaticsInDeclarationOrderAndResetToTheirStart) {
    const rt::Class& cls = Engine::staticClass();
    EXPECT_EQ(cls.listStatics(), (std::vector<std::string>{"engine", "IMG_BASE", "SCALE", "physicsScale", "NO_PHYSICS",
                                                           "toPhysicalUnits", "toPixelUnits", "resetStatics"}));
    EXPECT_EQ(cls.listMethods(), std::vector<std::string>{"soundFinished"});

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
