/*
 * Animations are followed from their records through cutting the sheet, running the shared clock,
 * unloading and reloading, to the refresh of actors that show them. Tests that need images open a
 * game and fetch the animation through its sprite; clock tests call Animation::create with no
 * sprite at all. Several pieces of state are static and outlive a single game: the list
 * allAnimations, the UNLOADED placeholder, Config::disposeImages and Engine::engine. Tests that
 * open several games in a loop therefore tear each one down before the next.
 */
#include "platform/display/BitmapData.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::test {
namespace {

using models::actor::Animation;
using models::actor::Sprite;
namespace m = kit::mbs;

class Animations : public EngineTest {
protected:
    // A game of one sprite 1 with the given animation, in the always-loaded atlas.
    void openWith(m::Animation animation, int scale = 4) {
        kit::GameKit game;
        game.sprite(1, "Hero", {std::move(animation)});
        game.atlas(0, "Common", {1}, true);
        open(std::move(game), scale);
    }
    // The sprite is looked up again on each call, so after another openWith this gives the
    // animation of the new game.
    std::shared_ptr<Animation> animation(rt::Int id = 0) { return resource<Sprite>(1)->animations->get(id); }
};

TEST_F(Animations, DurationsAreWholeLogicSteps) {
    openWith({.id = 0, .across = 3, .numFrames = 3, .width = 48, .durations = {15, 20, 99}});
    auto a = animation();
    ASSERT_TRUE(a);
    // Durations are cut down, not rounded, to a multiple of 10 ms: 15 becomes 10 and 99 becomes
    // 90, while 20 stays.
    EXPECT_EQ(a->durations->items(), (std::vector<rt::Int>{10, 20, 90}));
}

TEST_F(Animations, SheetIsCutRowByRowAtTheAssetScale) {
    struct Case {
        int across, down, numFrames, width, height;
    };
    // The second sheet has six cells for five frames, so cutting must stop at the frame count and
    // leave the last cell out.
    const Case cases[] = {{3, 1, 3, 96, 32}, {3, 2, 5, 48, 32}};
    for (const Case& c : cases) {
        openWith({.id = 0,
                  .across = c.across,
                  .down = c.down,
                  .numFrames = c.numFrames,
                  .width = c.width,
                  .height = c.height,
                  .durations = std::vector<int>(static_cast<size_t>(c.numFrames), 100)});
        auto a = animation();
        ASSERT_TRUE(a && a->graphicsLoaded);
        // Frame sizes are kept unscaled, while the images are four times as large: 48 by 32 cut 3
        // by 2 gives frames of 16 by 16 and images of 64 by 64. The pixel read below is then at
        // 32, 32, the middle of the image.
        const int fw = c.width / c.across, fh = c.height / c.down;
        EXPECT_EQ(a->frameWidth, fw);
        EXPECT_EQ(a->frameHeight, fh);
        EXPECT_EQ(resource<Sprite>(1)->get_width(), fw);
        ASSERT_EQ(a->frames.size(), static_cast<size_t>(c.numFrames));
        for (int i = 0; i < c.numFrames; ++i) {
            const auto& frame = a->frames[static_cast<size_t>(i)];
            EXPECT_EQ(frame->width(), fw * 4);
            EXPECT_EQ(frame->height(), fh * 4);
            // Each cell of the generated sheet has its own colour: frame i is cell i.
            EXPECT_EQ(frame->getPixel32(fw * 2, fh * 2), kit::frameColor(i)) << i;
        }
        // Each case opens its own game, so the last one is taken down here. The framework calls
        // TearDown once more after the test, which means it has to bear being run twice.
        TearDown();
    }
}

TEST_F(Animations, SingleFrameIsTheWholeSheetAndNeverSharesAClock) {
    openWith({.id = 0, .numFrames = 1, .width = 16, .height = 16, .loop = true});
    auto a = animation();
    ASSERT_EQ(a->frames.size(), 1u);
    EXPECT_EQ(a->frames[0]->width(), 64);
    // Even with looping on, an animation of one frame has nothing to advance and stays out of the
    // shared list.
    EXPECT_TRUE(Animation::allAnimations.empty());
}

// A frame is passed only when the timer exceeds its duration. With frames of 100 ms and steps of
// 10, the tenth step reaches exactly 100 and stays on frame 0; the eleventh makes 110, moves to
// frame 1 and carries 10 over. Step 31 wraps a looping animation back to 0, and one that does not
// loop stays on its last frame.
TEST_F(Animations, SharedClock) {
    struct Case {
        bool looping;
        int frames;
        std::vector<int> durations;
        double step;
        std::vector<std::pair<int, int>> indexAfterSteps;  // (steps, index)
    };
    const Case cases[] = {
        {true, 3, {100, 100, 100}, 10, {{10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 0}}},
        {false, 2, {100, 100}, 10, {{11, 1}, {200, 1}}},
        {true, 3, {0, 100, 100}, 0, {{5, 0}}},  // no time: a zero duration is not passed
        {true, 3, {0, 100, 100}, 10, {{1, 1}}},
    };
    for (const Case& c : cases) {
        // There is no sprite and so no set of frame images, yet the index still runs through all
        // the frames: the clock does not depend on loaded graphics.
        auto a =
            Animation::create(0, "A", nullptr, nullptr, nullptr, c.looping, true, 16 * c.frames, 16, 0, 0,
                              rt::Array<rt::Int>::make(std::vector<rt::Int>(c.durations.begin(), c.durations.end())),
                              c.frames, c.frames, 1);
        int done = 0;
        for (auto [steps, index] : c.indexAfterSteps) {
            // The step counts are totals: done carries on from one pair to the next, so going from
            // 10 to 11 is a single update.
            for (; done < steps; ++done) a->update(c.step);
            EXPECT_EQ(a->sharedFrameIndex, index) << "after " << steps << " steps";
        }
    }
    // A stopped animation stays on its last frame, its clock still taking off that frame's time.
    auto stopped = Animation::create(0, "A", nullptr, nullptr, nullptr, false, true, 32, 16, 0, 0,
                                     rt::Array<rt::Int>::of({100, 100}), 2, 2, 1);
    // Step 11 brings the timer to 110, which leaves 10 on frame 1. Step 21 reaches 110 again and
    // leaves 10 with no further frame to go to. Nine more steps make 100, which does not exceed
    // the duration and so is not taken off.
    for (int i = 0; i < 30; ++i) stopped->update(10);
    EXPECT_EQ(stopped->sharedFrameIndex, 1);
    EXPECT_DOUBLE_EQ(stopped->sharedTimer, 100);  // 300 ms less the two 100 ms frames it passed
}

TEST_F(Animations, UpdateAllDrivesEveryLoopingAnimation) {
    m::Animation fly{.id = 0, .across = 3, .numFrames = 3, .width = 48, .durations = {100, 100, 100}, .sync = true};
    openWith(fly);
    auto a = animation();  // read on first lookup
    ASSERT_EQ(Animation::allAnimations.size(), 1u);
    // Eleven steps make 110 ms: the first frame's 100 is taken off, and 10 remains on frame 1.
    for (int i = 0; i < 11; ++i) Animation::updateAll(10);
    EXPECT_EQ(a->sharedFrameIndex, 1);
    EXPECT_DOUBLE_EQ(a->sharedTimer, 10);
    // The list is static, so without this reset it would keep the animation beyond the game it
    // belongs to.
    Animation::resetStatics();
    EXPECT_TRUE(Animation::allAnimations.empty());
}

TEST_F(Animations, AnimationWithoutASpriteHasOnePlaceholder) {
    auto a = Animation::create(0, "A", nullptr, nullptr, nullptr, true, false, 48, 16, 0, 0,
                               rt::Array<rt::Int>::of({100, 100, 100}), 3, 3, 1);
    // Three frames are asked for, but without a sprite a single placeholder stands in for them,
    // and loadGraphics() leaves it that way without failing.
    ASSERT_EQ(a->frames.size(), 1u);
    EXPECT_EQ(a->frames[0], Animation::UNLOADED);
    EXPECT_EQ(Animation::UNLOADED->width(), 1);
    a->loadGraphics();
    EXPECT_FALSE(a->graphicsLoaded);
    EXPECT_TRUE(Animation::allAnimations.empty());
}

TEST_F(Animations, UnloadedFramesAreThePlaceholderAndLoadAgain) {
    openWith({.id = 0, .across = 2, .numFrames = 2, .width = 32, .durations = {100, 100}});
    auto sprite = resource<Sprite>(1);
    auto a = animation();
    data->unloadAtlas(0);
    EXPECT_FALSE(a->graphicsLoaded);
    // Unloading keeps the number of frames and swaps each image for the shared placeholder, so a
    // frame index held elsewhere stays in range.
    EXPECT_EQ(a->frames[0], Animation::UNLOADED);
    EXPECT_EQ(a->frames[1], Animation::UNLOADED);
    data->loadAtlas(0);
    EXPECT_TRUE(a->graphicsLoaded);
    // The same animation object gets its images back, and the colour of cell 1 shows that they
    // were cut from the right places again.
    EXPECT_EQ(a->frames[1]->getPixel32(4, 4), kit::frameColor(1));
}

TEST_F(Animations, SheetsThatCannotBeCutLeaveThePlaceholders) {
    struct Case {
        const char* what;
        m::Animation animation;
        bool writeSheet;
    };
    // Each case stops the cutting at a different point: no file to read, a zero where the sheet's
    // width or height is divided into cells, and a frame count far beyond what one cell can
    // supply.
    const Case cases[] = {
        {"missing sheet", {.id = 0, .across = 2, .numFrames = 2, .width = 32}, false},
        {"no frames across", {.id = 0, .across = 0, .numFrames = 3, .width = 48}, true},
        {"no frames down", {.id = 0, .across = 3, .down = 0, .numFrames = 3, .width = 48}, true},
        {"frames beyond reason", {.id = 0, .across = 1, .numFrames = 2000000000, .width = 16}, true},
    };
    for (const Case& c : cases) {
        kit::GameKit game;
        game.sprite(1, "Hero", {c.animation});
        game.atlas(0, "Common", {1}, true);
        const std::string sheet = "assets/graphics/4x/sprite-1-0.png";
        if (c.writeSheet) {
            // The file is a valid sheet of three 64-pixel cells in all these cases, so the failure
            // comes from the record's numbers and not from the image.
            game.file(sheet, kit::sheetPng(3, 1, 64, 64));
        } else {
            game.omit(sheet);
        }
        // The capture has to begin before the game opens, so that it catches a message from
        // opening as well as one from the lookup.
        rt::TraceCapture trace;
        open(std::move(game));
        auto a = animation();
        ASSERT_TRUE(a) << c.what;
        EXPECT_FALSE(a->graphicsLoaded) << c.what;
        for (const auto& frame : a->frames) EXPECT_EQ(frame, Animation::UNLOADED) << c.what;
        // The frame list itself is capped, since two billion placeholders would exhaust memory
        // even with no image loaded.
        EXPECT_LE(a->frames.size(), static_cast<size_t>(Animation::MAX_FRAMES)) << c.what;
        EXPECT_FALSE(trace.lines().empty()) << c.what;
        TearDown();
    }
}

TEST_F(Animations, DisposedImagesCannotBeRead) {
    kit::GameKit game;
    game.actorType(1, "Hero Type", 2);
    game.sprite(2, "Hero", {{.id = 0, .across = 2, .numFrames = 2, .width = 32}});
    game.atlas(0, "Common", {1, 2}, true);
    // The flag must be on before the sheet is loaded, because it is applied at that time: the
    // frames stay unreadable after it is switched off again.
    Config::disposeImages = true;
    rt::TraceCapture trace;
    open(std::move(game));
    auto a = resource<Sprite>(2)->animations->get(0);
    // The flag is static and a failing ASSERT leaves the test at once, so it is put back before
    // the first check; otherwise later tests would run with it on.
    Config::disposeImages = false;
    ASSERT_TRUE(a->graphicsLoaded);
    EXPECT_FALSE(a->frames[0]->readable());
    // Earlier messages are dropped so that the one line counted below can only come from
    // checkImageReadable(). It names the actor type that uses the sprite, "Hero Type", and not the
    // sprite "Hero".
    trace.clear();
    EXPECT_FALSE(a->checkImageReadable());
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_EQ(trace.lines()[0],
              "com/tindral/models/actor/Animation:203: Can't get actor image with disposeImages enabled: Hero Type");
}

// Counts the refreshes the sprite asks of it.
class CountingActor : public models::Actor {
public:
    // This takes the place of the real refresh and keeps the ids in order, so the test sees both
    // how often and with which id the sprite called.
    void reloadAnimationGraphics(rt::Int animID) override { reloads.push_back(animID); }
    std::vector<rt::Int> reloads;
};

TEST_F(Animations, ReloadRefreshesTheLiveActorsOfItsSprite) {
    open(kit::GameKit::sample());
    auto sprite = resource<Sprite>(1);
    auto shipType = resource<models::actor::ActorType>(2);
    auto enemyType = resource<models::actor::ActorType>(4);
    Engine::engine = std::make_shared<Engine>();
    auto live = std::make_shared<CountingActor>(), dead = std::make_shared<CountingActor>(),
         recycled = std::make_shared<CountingActor>(), other = std::make_shared<CountingActor>();
    // Three actors share the type that uses this sprite and differ only in their flags, so a
    // missing call can be put down to dead or recycled; the fourth is live but of another type.
    live->type = dead->type = recycled->type = shipType;
    other->type = enemyType;
    dead->dead = true;
    recycled->recycled = true;
    rt::Int id = 0;
    // The sprite finds its actors through the engine's allActors, so they must be entered there
    // before the reloads.
    for (const auto& a : {live, dead, recycled, other}) Engine::engine->allActors->set(id++, a);

    sprite->reloadGraphics(-1);
    sprite->reloadGraphics(1);
    // Both ids are handed on unchanged, -1 included, with one call per reload.
    EXPECT_EQ(live->reloads, (std::vector<rt::Int>{-1, 1}));
    EXPECT_TRUE(dead->reloads.empty());
    EXPECT_TRUE(recycled->reloads.empty());
    EXPECT_TRUE(other->reloads.empty());
    EXPECT_TRUE(sprite->animations->get(1)->graphicsLoaded);
}

}  // namespace
}  // namespace tindral::test
