#include "SceneFixture.h"
#include "platform/assets/AssetLibrary.h"
#include "tindral/Data.h"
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

}  // namespace tindral::test
