#include <functional>

#include "SceneFixture.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::test {

// Every picture and sound of the game is decoded before its engine starts: the title, a game with its shots,
// enemies and explosions, and the menu never decode one on a frame.
TEST_F(SceneGameTest, NoFrameDecodesAPictureOrASound) {
    const auto decoded = platform::AssetLibrary::decodeCount();
    EXPECT_GT(decoded, 0u);
    allTutorialsSeen();
    untilTitle();
    key(KEY_SPACE);
    run(1600);
    ASSERT_TRUE(scene()._Game);
    game().keyDown(KEY_SPACE);
    run(12000);
    game().keyUp(KEY_SPACE);
    key(KEY_ESCAPE);
    run(500);
    EXPECT_EQ(platform::AssetLibrary::decodeCount(), decoded);
}

// A resource is read when something first asks for it, not at start-up; the pictures behind it were decoded
// behind the preloader, so reading every resource the title has not asked for decodes nothing and cuts every
// sprite of an active atlas into its frames.
TEST_F(SceneGameTest, ResourcesAreReadAtTheirFirstLookupWithoutDecoding) {
    auto data = Data::get();
    ASSERT_GT(data->resourceLookup->count(), 0);
    EXPECT_LT(data->resources->map->count(), data->resourceLookup->count());
    const auto decoded = platform::AssetLibrary::decodeCount();
    data->loadAllResourcesOfType(nullptr);
    EXPECT_EQ(data->resources->map->count(), data->resourceLookup->count());
    EXPECT_EQ(platform::AssetLibrary::decodeCount(), decoded);
    int sprites = 0;
    for (const auto& [id, value] : *data->resources->map) {
        auto sprite = value.as<models::actor::Sprite>();
        if (!sprite || !sprite->isAtlasActive()) continue;
        ++sprites;
        for (const auto& [name, animation] : *sprite->animations) {
            EXPECT_TRUE(animation->graphicsLoaded) << sprite->name << " " << name;
        }
    }
    EXPECT_GT(sprites, 0);
}

// The run keeps one copy of each picture: every frame of every sprite, one of a single frame too, lies in the
// pixels of the sheet the preloader decoded and the library keeps.
TEST_F(SceneGameTest, FramesShareThePixelsOfThePreloadedSheets) {
    auto data = Data::get();
    data->loadAllResourcesOfType(nullptr);
    const std::less<const std::uint32_t*> before;
    int single = 0, cut = 0;
    for (const auto& [id, value] : *data->resources->map) {
        auto sprite = value.as<models::actor::Sprite>();
        if (!sprite || !sprite->isAtlasActive()) continue;
        for (const auto& [animID, animation] : *sprite->animations) {
            if (!animation->graphicsLoaded) continue;
            const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/sprite-" + std::to_string(sprite->ID) +
                                     "-" + std::to_string(animID) + ".png";
            auto sheet = platform::Assets::readBitmapData(path);
            ASSERT_TRUE(sheet) << path;
            const std::uint32_t* begin = sheet->data();
            const std::uint32_t* end = begin + std::size_t(sheet->stride()) * std::size_t(sheet->height());
            for (const auto& frame : animation->frames) {
                const platform::BitmapData& pixels = *frame;
                EXPECT_TRUE(!before(pixels.data(), begin) && before(pixels.data(), end)) << path;
            }
            ++(animation->frames.size() == 1 ? single : cut);
        }
    }
    EXPECT_GT(single, 0);
    EXPECT_GT(cut, 0);
}

}  // namespace tindral::test
