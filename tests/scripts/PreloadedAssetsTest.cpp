#include "SceneFixture.h"
#include "platform/assets/AssetLibrary.h"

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

}  // namespace tindral::test
