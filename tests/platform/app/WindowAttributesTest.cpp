/*
 * Writes window settings by name with dynamically typed values, then reads the typed fields back,
 * both the window's own and those of its nested context.
 */
#include <gtest/gtest.h>

#include "platform/app/WindowAttributes.h"
#include "runtime/Dynamic.h"

namespace platform {
namespace {

TEST(WindowAttributes, SetByNameReachesWindowThenContextAndRefusesOtherNames) {
    WindowAttributes a;
    a.width = 320;
    a.context.vsync = true;
    a.x = 10;
    EXPECT_TRUE(a.set("width", rt::Dynamic(rt::Int(640))));
    EXPECT_TRUE(a.set("vsync", rt::Dynamic(false)));
    EXPECT_TRUE(a.set("antialiasing", rt::Dynamic(rt::Int(2))));
    EXPECT_TRUE(a.set("frameRate", rt::Dynamic(65.5)));
    EXPECT_TRUE(a.set("title", rt::Dynamic(std::string("Game"))));
    // x is optional, so a null value empties it and the 10 set above is gone.
    EXPECT_TRUE(a.set("x", rt::Dynamic()));
    EXPECT_FALSE(a.set("third", rt::Dynamic(rt::Int(3))));
    // Names match by exact case: width is a field, Width is refused.
    EXPECT_FALSE(a.set("Width", rt::Dynamic(rt::Int(3))));
    EXPECT_EQ(a.width, 640);
    EXPECT_FALSE(a.context.vsync);
    EXPECT_EQ(a.context.antialiasing, 2);
    EXPECT_EQ(a.frameRate, 65.5);
    EXPECT_EQ(a.title, "Game");
    EXPECT_FALSE(a.x.has_value());
    EXPECT_EQ(a.height, 0);
}

}  // namespace
}  // namespace platform
