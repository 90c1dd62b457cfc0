/*
 * Checks how an animation picks and shows its frames, and how a wrapped bitmap is placed. A
 * BitmapAnimation takes frames, durations and looping from a model it shares with others, and
 * keeps its own frame index and timer unless the model is synchronised. Changed durations and
 * filtered frames belong to the one animation, which leaves the model as it was. The wrapper's
 * position is worked out from image coordinates, engine scale, parent anchor and pivot, and has to
 * be asked for again when the anchor or the scale changes.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "platform/display/Sprite.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/graphics/G.h"
#include "tindral/utils/ColorMatrix.h"

using tindral::graphics::BitmapAnimation;
using Op = platform::Graphics::Op;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// Full brightness turns even a dark frame white, so a filtered frame can be told from its source
// by one pixel.
std::shared_ptr<BitmapAnimation::Filters> brighter() {
    auto m = std::make_shared<tindral::utils::ColorMatrix>();
    return BitmapAnimation::Filters::of({m->adjustBrightness(1)->getFilter()});
}

// The offset is half the scaled frame, negated: 6 * 4 / 2 = 12 across and 4 * 4 / 2 = 8 down.
TEST(BitmapAnimationTest, CentredOnItsParentAtTheEngineScale) {
    gfx::ScaleGuard scale(4);
    auto model = gfx::animation({RED, GREEN}, {100, 100}, 6, 4);
    BitmapAnimation anim(model);
    EXPECT_EQ(anim.x(), -12);
    EXPECT_EQ(anim.y(), -8);
    EXPECT_EQ(anim.bitmapData(), model->frames[0]);
    EXPECT_FALSE(anim.isFinished());
    EXPECT_THROW(BitmapAnimation(nullptr), rt::TextError);
}

// Passing a frame subtracts its duration from the timer and keeps the rest. The eleventh step
// makes 110, which leaves 10; the next makes 20, and less the 5 of frame 1 that is 15. Adding 200
// gives 215, less 100 is 115, still more than frame 0 lasts, so even an update of 0 moves on.
TEST(BitmapAnimationTest, OwnClockAdvancesOneFrameAtATime) {
    auto model = gfx::animation({RED, GREEN, BLUE}, {100, 5, 100});
    BitmapAnimation anim(model);
    for (int i = 0; i < 10; ++i) anim.update(10);
    EXPECT_EQ(anim.getCurrentFrame(), 0) << "the timer must exceed the duration";
    anim.update(10);
    EXPECT_EQ(anim.getCurrentFrame(), 1);
    EXPECT_EQ(anim.bitmapData(), model->frames[1]);
    anim.update(10);
    EXPECT_EQ(anim.getCurrentFrame(), 2) << "a duration shorter than the step still moves one frame";
    EXPECT_EQ(anim.timer, 15);
    anim.update(200);
    EXPECT_EQ(anim.getCurrentFrame(), 0) << "looping wraps";
    anim.update(0);
    EXPECT_EQ(anim.getCurrentFrame(), 1) << "the surplus is spent on later calls";

    // Looping is read from the model as the animation runs, so the change reaches one that already
    // exists.
    model->looping = false;
    anim.setFrame(2);
    anim.update(101);
    EXPECT_EQ(anim.getCurrentFrame(), 2);
    EXPECT_TRUE(anim.isFinished());
    anim.update(500);
    EXPECT_EQ(anim.getCurrentFrame(), 2);
}

// A single frame counts as finished from the start, yet its timer keeps running: 70 - 50 leaves
// 20, then 90 - 50 leaves 40.
TEST(BitmapAnimationTest, SingleFramesSetFrameAndReset) {
    BitmapAnimation single(gfx::animation({RED}, {50}));
    EXPECT_TRUE(single.isFinished());
    single.update(70);
    single.update(70);
    EXPECT_EQ(single.getCurrentFrame(), 0);
    EXPECT_EQ(single.timer, 140 - 2 * 50) << "each update past the duration spends it, the frame stays";

    BitmapAnimation anim(gfx::animation({RED, GREEN, BLUE}, {100, 100, 100}, 4, 4, false));
    for (int frame : {-1, 3}) {
        // Moves off frame 0 first, so that the fall back to 0 for an index outside the frames can
        // be seen.
        anim.setFrame(2);
        anim.setFrame(frame);
        EXPECT_EQ(anim.getCurrentFrame(), 0) << frame;
    }
    anim.update(50);
    // Setting the frame that already shows still restarts its time.
    anim.setFrame(0);
    EXPECT_EQ(anim.timer, 0);
    EXPECT_FALSE(anim.isFinished());
    anim.setFrame(1);
    anim.reset();
    EXPECT_EQ(anim.getCurrentFrame(), 0);
}

// A synchronised animation copies the model's shared index and timer on update; the 1000 passed in
// is not added.
TEST(BitmapAnimationTest, SharedClockOfSynchronisedLoops) {
    auto model = gfx::animation({RED, GREEN, BLUE}, {100, 100, 100}, 4, 4, true, true);
    BitmapAnimation anim(model);
    model->sharedFrameIndex = 2;
    model->sharedTimer = 33;
    anim.update(1000);
    EXPECT_EQ(anim.getCurrentFrame(), 2);
    EXPECT_EQ(anim.timer, 33);
}

// Animations use the model's own duration list until the first change gives them a copy. Index 5
// is outside the three frames, so it alters no value but still makes the copy.
TEST(BitmapAnimationTest, DurationsAreSharedUntilChanged) {
    auto model = gfx::animation({RED, GREEN, BLUE}, {100, 100, 100});
    BitmapAnimation a(model), b(model);
    EXPECT_EQ(a.getFrameDurations(), model->durations);
    a.setFrameDuration(5, 50);
    EXPECT_NE(a.getFrameDurations(), model->durations) << "detached although nothing changed";
    EXPECT_EQ(a.getFrameDurations()->items(), (std::vector<rt::Int>{100, 100, 100}));
    a.setFrameDuration(1, 7);
    EXPECT_EQ(model->durations->get(1), 100);
    b.setFrameDurations(20);
    EXPECT_EQ(b.getFrameDurations()->items(), (std::vector<rt::Int>{20, 20, 20}));
    EXPECT_TRUE(b.individualDurations);
}

TEST(BitmapAnimationTest, FilteredFramesAreMadeOnceAndDroppedWhenFramesChange) {
    auto model = gfx::animation({0xFF400000, 0xFF004000}, {10, 10});
    BitmapAnimation anim(model);
    anim.set_filter(brighter());
    auto first = anim.bitmapData();
    ASSERT_NE(first, model->frames[0]);
    EXPECT_EQ(first->getPixel32(0, 0), 0xFFFFFFFFu);
    anim.setFrame(1);
    anim.setFrame(0);
    EXPECT_EQ(anim.bitmapData(), first) << "reused on later cycles";
    EXPECT_EQ(anim.getCurrentImage(), first);

    // A reload hands the model new frames: the filtered copies must follow them.
    model->frames[0] = std::make_shared<platform::BitmapData>(8, 8, true, 0xFF000040);
    model->frameWidth = 8;
    // Without this call the copy cached for frame 0 would still be that of the old frame.
    anim.framesUpdated();
    EXPECT_EQ(anim.bitmapData()->width(), 8);
    EXPECT_EQ(anim.bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);

    // An empty list still goes through the filtering path and yields a copy with the same pixels;
    // only a null filter brings back the model's own bitmap.
    anim.set_filter(BitmapAnimation::Filters::of({}));
    EXPECT_EQ(anim.bitmapData()->getPixel32(0, 0), 0xFF000040u) << "an empty list shows the frame itself";
    EXPECT_NE(anim.bitmapData(), model->frames[0]);
    anim.set_filter(nullptr);
    EXPECT_EQ(anim.bitmapData(), model->frames[0]);
}

// Positions are multiplied by the engine scale, so (3, 4) lands at (6, 8). An unturned frame is
// filled straight from the model's bitmap.
TEST(BitmapAnimationTest, DrawsIntoTheContextLikeAnImage) {
    gfx::ScaleGuard scale(2);
    auto model = gfx::animation({RED, GREEN}, {10, 10});
    BitmapAnimation anim(model);
    platform::Sprite layer;
    auto g = std::make_shared<tindral::graphics::G>();
    g->graphics = layer.graphics();
    anim.draw(*g, 3, 4, 0, 0.25);
    auto fill = gfx::commandsOf(*layer.graphics(), Op::BeginBitmapFill).at(0);
    EXPECT_EQ(fill.bitmap, model->frames[0]) << "the alpha argument is not used";
    EXPECT_EQ(fill.matrix, platform::Matrix(1, 0, 0, 1, 6, 8));
    // Transparency comes from the context: the turned frame is drawn from a bitmap of its own
    // whose opaque pixels, 255 * 0.5, are cut to 127.
    g->alpha = 0.5;
    anim.draw(*g, 0, 0, 1, 1);
    auto turned = gfx::commandsOf(*layer.graphics(), Op::BeginBitmapFill).at(1);
    EXPECT_EQ(turned.bitmap->width(), 6);
    EXPECT_EQ(turned.bitmap->getPixel32(1, 1) >> 24, 127u);
}

}  // namespace

namespace {

using tindral::graphics::BitmapWrapper;

// The position is image coordinate * scale - anchor + pivot * scale, with the anchor already in
// scaled pixels: 10 * 4 - 32 = 8 across and 0 - 24 = -24 down.
TEST(BitmapWrapperTest, PlacedAgainstTheParentsAnchorAndPivot) {
    gfx::ScaleGuard scale(4);
    auto wrapper = std::make_shared<BitmapWrapper>(
        std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(8, 8, true, RED)));
    wrapper->cacheParentAnchor = std::make_shared<platform::Point>(32, 24);
    wrapper->set_imgX(10);
    wrapper->set_imgY(0);
    EXPECT_EQ(wrapper->x(), 8);
    EXPECT_EQ(wrapper->y(), -24);
    // The pivot moves the wrapper by 5 * 4 = 20 and the image inside it by -20, so the picture
    // stays where it was while the point it turns about changes.
    wrapper->setOrigin(5, 5);
    EXPECT_EQ(wrapper->x(), 28);
    EXPECT_EQ(wrapper->y(), -4);
    EXPECT_EQ(wrapper->img->x(), -20);
    EXPECT_EQ(wrapper->img->y(), -20);

    // The anchor is shared: the parent moves it in place and asks for a new position.
    wrapper->cacheParentAnchor->x = 0;
    // Changing the point does not tell the wrapper, so the sum is done anew: 40 - 0 + 20 = 60.
    wrapper->updatePosition();
    EXPECT_EQ(wrapper->x(), 60);

    // After a scale change both the position and the image's hang from the pivot follow.
    gfx::ScaleGuard one(1);
    // At scale 1 the same sum is 10 - 0 + 5 = 15.
    wrapper->updateScale();
    EXPECT_EQ(wrapper->x(), 15);
    EXPECT_EQ(wrapper->img->x(), -5);
    EXPECT_EQ(wrapper->img->y(), -5);
    wrapper->set_smoothing(true);
    EXPECT_TRUE(wrapper->img->smoothing());
    EXPECT_THROW(BitmapWrapper(nullptr), rt::TextError);
}

}  // namespace
