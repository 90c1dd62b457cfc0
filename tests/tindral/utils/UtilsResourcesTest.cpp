/*
 * Reads resources from two sources: those built into the program, found by a flattened name, and
 * plain files in a temporary folder. Text and bytes of built-in resources are available at once,
 * while their images arrive through futures that complete when the main thread queue is drained.
 * Pictures on disk are checked by a save and load round trip. Missing input gives an empty result
 * when reading but an error when saving.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "support/TempFolder.h"
#include "tindral/utils/Utils.h"

namespace restest {

// An empty class that gives the asset lookup something to find. The path images/dot.png flattens
// to images_dot_png, and the name registered below is that with its prefix in front.
class DotAsset : public rt::Object {
public:
    RT_CLASS()
};

}  // namespace restest

RT_CLASS_BEGIN_NAMED(restest::DotAsset, "__ASSET__images_dot_png")
RT_CLASS_END()

namespace {

using tindral::utils::Utils;

TEST(UtilsResources, BuiltInByFlatName) {
    // Slash, dot and dash become underscores and letters keep their case, which is why a lookup
    // with other capitals fails further down.
    EXPECT_EQ(Utils::getFlatName("config/game-config.json"), "config_game_config_json");
    EXPECT_EQ(Utils::getFlatName("A/b.C-d"), "A_b_C_d");
    auto text = Utils::getConfigText("config/game-config.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "{\"title\": \"Fixture Game\", \"note\": \"Zoë\"}\n");
    EXPECT_FALSE(Utils::getConfigText("config/Game-Config.json"));  // letter case counts
    EXPECT_FALSE(Utils::getConfigText("config/missing.txt"));
    auto bytes = Utils::getConfigBytes("images/dot.png");
    ASSERT_TRUE(bytes);
    // A PNG file starts with one non-letter byte followed by the letters PNG, so the P is at index
    // 1.
    EXPECT_EQ((*bytes)[1], 'P');
    EXPECT_FALSE(Utils::getConfigBytes("images/DOT.png"));
    EXPECT_EQ(Utils::getAssetClass("images/dot.png").get(), &restest::DotAsset::staticClass());
    EXPECT_FALSE(Utils::getAssetClass("images/none.png"));
}

TEST(UtilsResources, BuiltInImagesDecodeOnTheMainThreadLater) {
    auto future = Utils::getConfigBitmap("images/dot.png");
    auto missing = Utils::getConfigBitmap("images/none.png");
    // This resource exists but holds JSON, so it fails in decoding and not in the lookup. Both
    // kinds of failure arrive as an error on the future and are not thrown at the caller.
    auto notImage = Utils::getConfigBitmap("config/game-config.json");
    EXPECT_FALSE(future->isComplete());
    platform::MainThreadQueue::drain();
    ASSERT_TRUE(future->isComplete());
    const auto& bitmap = *future->value();
    ASSERT_TRUE(bitmap && bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 2);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_TRUE(missing->isError());
    EXPECT_TRUE(notImage->isError());
}

TEST(UtilsResources, PlainFiles) {
    TempFolder temp;
    EXPECT_TRUE(Utils::loadBytes(temp / "none").empty());
    EXPECT_EQ(Utils::loadText(temp / "none"), "");
    EXPECT_EQ(Utils::loadText(temp.path()), "");  // a folder is no file
    EXPECT_FALSE(Utils::loadBitmapData(temp / "none.png"));

    // Every pixel comes back where it was: colours, transparency and the half-transparent fill as it is held.
    auto picture = std::make_shared<platform::BitmapData>(3, 2, true, 0x80112233u);
    picture->setPixel32(0, 0, 0xFFFF0000u);
    picture->setPixel32(2, 0, 0xFF00FF00u);
    picture->setPixel32(1, 1, 0xFF0000FFu);
    picture->setPixel32(2, 1, 0x00000000u);
    Utils::saveImage(picture, temp / "shot.png");
    auto back = Utils::loadBitmapData(temp / "shot.png");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(back->getPixel32(x, y), picture->getPixel32(x, y)) << x << "," << y;
        }
    }
    // The loop compares two pictures with each other, so fixed values are checked too. The fill is
    // checked by its alpha of 0x80 alone, leaving room for how its colour is held.
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(1, 0) >> 24, 0x80u);
    EXPECT_EQ(Utils::loadBytes(temp / "shot.png")[1], 'P');
    // Saving does not create the folder it needs, and a null picture raises the same type of
    // error.
    EXPECT_THROW(Utils::saveImage(picture, temp / "no/such/folder.png"), rt::TextError);
    EXPECT_THROW(Utils::saveImage(nullptr, temp / "x.png"), rt::TextError);
}

}  // namespace
