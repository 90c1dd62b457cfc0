/*
 * Checks where a BitmapWrapper places its bitmap and how tweens drive it. The fixture builds a
 * wrapper around an 8 x 8 bitmap at a scale of 4. The tests either set image coordinates, origin
 * and parent anchor, or start tweens through the wrapper's holder and step TweenManager by hand,
 * and then read the wrapper back. The scale and the tween manager are static state, so both are
 * reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapTweenProperties.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral::graphics {
namespace {

class AttachedImages : public ::testing::Test {
protected:
    void SetUp() override {
        utils::motion::TweenManager::resetStatics();
        Engine::SCALE = 4;
        image = std::make_shared<BitmapWrapper>(
            std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(8, 8, true, 0)));
    }
    void TearDown() override {
        utils::motion::TweenManager::resetStatics();
        Engine::SCALE = 1;
    }
    std::shared_ptr<BitmapWrapper> image;
};

TEST_F(AttachedImages, PlacedRelativeToTheParentAnchorAndTurnedAboutTheOrigin) {
    auto anchor = std::make_shared<platform::Point>(32, 24);
    image->cacheParentAnchor = anchor;
    image->set_imgX(10);
    image->set_imgY(0);
    // The position is the image coordinate times the scale, less the anchor: 10 * 4 - 32 = 8 and 0
    // * 4 - 24 = -24.
    EXPECT_DOUBLE_EQ(image->x(), 8);
    EXPECT_DOUBLE_EQ(image->y(), -24);
    image->setOrigin(5, 5);
    // The wrapper moves by the scaled origin, 8 + 5 * 4 = 28, and the inner bitmap moves back by
    // the same 20, so the picture stays put while its turning point changes.
    EXPECT_DOUBLE_EQ(image->x(), 28);
    EXPECT_DOUBLE_EQ(image->y(), -4);
    EXPECT_DOUBLE_EQ(image->img->x(), -20);
    EXPECT_DOUBLE_EQ(image->img->y(), -20);
    // The parent moves its anchor in place; the image follows on updatePosition.
    anchor->setTo(0, 0);
    image->updatePosition();
    // With the anchor at zero this is 10 * 4 + 5 * 4.
    EXPECT_DOUBLE_EQ(image->x(), 60);
    // A scale change places the image and its origin offset again.
    Engine::SCALE = 1;
    image->updateScale();
    EXPECT_DOUBLE_EQ(image->x(), 15);
    EXPECT_DOUBLE_EQ(image->img->x(), -5);
}

TEST_F(AttachedImages, TweensWriteToTheWrapper) {
    auto holder = image->get_tweenProps();
    ASSERT_TRUE(holder);
    // Asking again returns the same holder, so a tween started through one reference can be
    // stopped through another.
    EXPECT_EQ(image->get_tweenProps(), holder);
    holder->cancel();  // nothing running: nothing happens

    holder->xy->tween(0, 10, 0, 20, nullptr, 100);
    holder->angle->tween(0, 90, nullptr, 100);
    holder->alpha->tween(1, 0, nullptr, 100);
    holder->scaleXY->tween(1, 2, 1, 3, nullptr, 100);
    utils::motion::TweenManager::update(100);
    EXPECT_DOUBLE_EQ(image->get_imgX(), 10);
    EXPECT_DOUBLE_EQ(image->get_imgY(), 20);
    EXPECT_DOUBLE_EQ(image->rotation(), 90);
    EXPECT_DOUBLE_EQ(image->alpha(), 0);
    EXPECT_DOUBLE_EQ(image->scaleX(), 2);
    EXPECT_DOUBLE_EQ(image->scaleY(), 3);
    // Rotation, alpha and scale act on the wrapper, not on the wrapped bitmap.
    EXPECT_DOUBLE_EQ(image->img->rotation(), 0);
}

TEST_F(AttachedImages, PausedAndCancelledTweensStopWriting) {
    auto holder = image->get_tweenProps();
    holder->xy->tween(0, 10, 0, 10, nullptr, 100);
    utils::motion::TweenManager::update(50);
    // The value is recorded rather than computed, which keeps the test independent of the easing
    // curve.
    const rt::Float halfway = image->get_imgX();
    EXPECT_GT(halfway, 0);
    holder->pause();
    utils::motion::TweenManager::update(20);
    EXPECT_DOUBLE_EQ(image->get_imgX(), halfway);
    // Unpausing first makes the cancel, not the earlier pause, the reason the value stands still
    // below.
    holder->unpause();
    holder->cancel();
    utils::motion::TweenManager::update(20);
    EXPECT_DOUBLE_EQ(image->get_imgX(), halfway);
    EXPECT_FALSE(holder->xy->active);
}

TEST_F(AttachedImages, TheHolderDoesNotKeepItsWrapper) {
    std::weak_ptr<BitmapWrapper> weak = image;
    auto holder = image->get_tweenProps();
    holder->xy->tween(0, 10, 0, 10, nullptr, 100);
    // This drops the last strong reference; a holder or tween that owned the wrapper would keep
    // the weak pointer alive.
    image = nullptr;
    EXPECT_TRUE(weak.expired());
    utils::motion::TweenManager::update(50);  // the running tween finds no wrapper and writes nothing
}

}  // namespace
}  // namespace tindral::graphics
