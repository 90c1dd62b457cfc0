/*
 * Checks the test kit itself, so that other tests can rely on the games it builds. One test
 * installs the sample and reads it back through the platform's assets, the mbs reader and the Data
 * registry, then makes sure that the folder disappears along with the kit object. The other
 * compares the bytes of a small tile file and needs no installed game.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/scene/MbsScene.h"
#include "tindral/mbs/io/MbsReader.h"

namespace tindral::test {
namespace {

using kit::GameKit;

TEST(GameKit, TheSampleIsACompleteGameOnDisk) {
    // Declared outside the block so that the path outlives the kit object, whose folder is checked
    // after the block ends.
    std::filesystem::path folder;
    {
        GameKit game = GameKit::sample();
        game.install();
        folder = game.folder();
        for (const char* path : {"assets/data/game.mbs", "assets/data/scenes.mbs", "assets/data/resources.mbs",
                                 "assets/data/behaviors.mbs", "assets/data/scene-0.mbs", "assets/data/scene-0.scn",
                                 "assets/graphics/default-font.fnt", "assets/graphics/default-font.png",
                                 "assets/sfx/sound-6.ogg", "assets/music/sound-7.ogg"}) {
            EXPECT_TRUE(platform::Assets::exists(path)) << path;
        }
        EXPECT_TRUE(std::filesystem::exists(folder / "manifest/default.json"));
        // Sheets at each scale: the "Fly" animation is 48 x 16 in three frames.
        for (int scale : {1, 4}) {
            const std::string dir = "assets/graphics/" + std::to_string(scale) + "x/";
            auto sheet = platform::Assets::getBitmapData(dir + "sprite-1-1.png", false);
            ASSERT_TRUE(sheet) << scale;
            EXPECT_EQ(sheet->width(), 48 * scale);
            EXPECT_EQ(sheet->height(), 16 * scale);
            // The first pixel of the second frame: x is 16 at scale 1 and 64 at scale 4. The next
            // line makes sure the two frame colours differ, without which this would not tell the
            // frames apart.
            EXPECT_EQ(sheet->getPixel32(16 * scale, 0), kit::frameColor(1));
            EXPECT_NE(kit::frameColor(0), kit::frameColor(1));
            for (const char* name : {"sprite-1-0.png", "sprite-3-0.png", "tileset-8.png", "tileset-8-1.png",
                                     "background-9-0.png", "background-10-0.png", "font-5.png", "font-5.fnt"}) {
                EXPECT_TRUE(platform::Assets::exists(dir + name)) << dir << name;
            }
        }
        auto shot = platform::Assets::getSound("assets/sfx/sound-6.ogg", false);
        ASSERT_TRUE(shot);
        EXPECT_NEAR(shot->length(), 100, 5);

        // The scene's tile file: one block of three runs after its length.
        auto tiles = platform::Assets::getBytes("assets/data/scene-0.scn");
        ASSERT_TRUE(tiles);
        // 36 bytes: a 4-byte length, the 8-byte head of the block and three runs of 8 bytes.
        EXPECT_EQ(tiles->size(), 4u + 8u + 3u * 8u);
        auto reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
        reader->readData(*platform::Assets::getBytes("assets/data/scene-0.mbs"));
        auto scene = ::tindral::mbs::io::mbsAs<io::mbs::scene::MbsScene>(reader->getRoot());
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->getDepth(), 1);
        EXPECT_EQ(scene->getActorInstances()->length(), 2);

        // Has to come before uninstall, because the registry reads the installed files when it is
        // first asked for.
        EXPECT_EQ(Data::get()->resourceLookup->count(), 11);
        GameKit::uninstall();
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the kit removes its folder";
}

TEST(GameKit, TileFileLayout) {
    // All block lengths come first, then the blocks. The first is 16 bytes, a head of 8 and one
    // run of 8; the second is a head alone, 8 bytes. A run holds autotile, tileset, tile and count
    // as two-byte numbers, high byte first, so -1 becomes 0xFF 0xFF.
    auto bytes = kit::tileFile({{.layerID = 3, .runs = {{.autotile = -1, .tileset = 8, .tile = 2, .count = 7}}}, {}});
    const std::vector<std::uint8_t> expected = {0,    0,    0, 16, 0, 0, 0, 8,   // lengths
                                                0,    0,    0, 3,  0, 0, 0, 0,   // layer 3
                                                0xFF, 0xFF, 0, 8,  0, 2, 0, 7,   // one run
                                                0,    0,    0, 0,  0, 0, 0, 0};  // layer 0, empty
    EXPECT_EQ(bytes, expected);
}

}  // namespace
}  // namespace tindral::test
