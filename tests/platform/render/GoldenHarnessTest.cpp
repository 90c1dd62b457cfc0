/*
 * Tests the comparison helper itself by rendering a stage that cannot match its stored picture and
 * checking that the actual frame is written out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Golden.h"

using namespace platform;

TEST(GoldenHarness, AMismatchWritesTheActualPictureBesideTheExpectedOne) {
    auto stage = golden::stage(72, 72, 0x102030);  // not the colour the stored picture was made with
    Frame frame;
    golden::render(*stage, frame);
    std::filesystem::path actual = std::filesystem::path(TINDRAL_GOLDEN_DIR) / "bitmap_scaled_4x.actual.png";
    std::filesystem::remove(actual);
    // In update mode matches() would overwrite the stored picture with this wrong one.
    if (const char* u = std::getenv("TINDRAL_UPDATE_GOLDEN"); u && std::string(u) == "1") GTEST_SKIP();
    EXPECT_FALSE(golden::matches("bitmap_scaled_4x", frame, 0));
    ASSERT_TRUE(std::filesystem::exists(actual));
    auto written = BitmapData::fromFile(actual.string());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->getPixel32(0, 0), 0xFF102030u);
    std::filesystem::remove(actual);
}
