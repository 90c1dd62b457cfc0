/*
 * Tests the script image operations in two settings. ScriptImageTest needs no running game: it
 * sets the global scale and autoscale switch itself, works on bitmaps in memory and reads pixels
 * back. ScriptImageGame runs the sample game, because text, screenshots, asset files, attachment,
 * tweens and web loading depend on the engine, the stage or game time passing. Many operations are
 * also called by name with missing or wrong arguments, where the only demand is that they return
 * quietly. Several tests build on state left by their own earlier steps, so their statements can't
 * be reordered freely.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "runtime/Error.h"
#include "support/net/LoopbackHttpServer.h"
#include "tindral/Data.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptFilters.h"
#include "tindral/behavior/api/ScriptImage.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Font.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/utils/Utils.h"

namespace tindral::test {
namespace {

using behavior::Script;
using behavior::api::ScriptImage;
using platform::BitmapData;
using rt::Dynamic;

// Colours here are ARGB with alpha in the top byte. The script operations take plain RRGGBB
// numbers instead, so 0x00FF00 passed to fillImage is read back as GREEN.
constexpr std::uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu;

std::shared_ptr<BitmapData> filled(int w, int h, std::uint32_t argb) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

// Pixel operations at the game's scale of 4 with autoscale on, or at scale 1.
class ScriptImageTest : public ::testing::Test {
protected:
    void SetUp() override { scale(4); }
    // Scale and autoscale are globals that outlast a test, so they are put back here; otherwise
    // later tests in the same process would inherit a scale of 4.
    void TearDown() override {
        Engine::SCALE = 1;
        Script::imageApiAutoscale = true;
    }
    // Sets both globals together. Leaving out the second argument turns autoscale on again, even
    // after an earlier call turned it off.
    void scale(double s, bool autoscale = true) {
        Engine::SCALE = s;
        Script::imageApiAutoscale = autoscale;
    }
};

TEST_F(ScriptImageTest, SizesAndPixelsAreScenePixelsUnderAutoscale) {
    auto img = ScriptImage::newImage(10, 5);
    ASSERT_EQ(img->width(), 40);
    ASSERT_EQ(img->height(), 20);
    EXPECT_EQ(img->getPixel32(39, 19), 0u);

    // At scale 4, script pixel (1, 1) becomes the 4 by 4 block from 4 to 7 on both axes. The loop
    // reads one pixel further on each side, from 3 to 8, to catch a block that is shifted or too
    // large.
    ScriptImage::imageSetPixel(img, 1, 1, 0x123456);
    for (int y = 3; y <= 8; ++y) {
        for (int x = 3; x <= 8; ++x) {
            const bool inside = x >= 4 && x <= 7 && y >= 4 && y <= 7;
            EXPECT_EQ(img->getPixel32(x, y), inside ? 0xFF123456u : 0u) << x << "," << y;
        }
    }
    EXPECT_EQ(ScriptImage::imageGetPixel(img, 1, 1), 0x123456);
    EXPECT_EQ(ScriptImage::imageGetPixel(nullptr, 1, 1), 0);

    // With a fractional scale both edges are truncated and the end is exclusive: 1.5 to 3 becomes
    // pixels 1 and 2, so pixel 3 must stay empty.
    scale(1.5);
    auto odd = ScriptImage::newImage(3, 3);
    EXPECT_EQ(odd->width(), 4);  // int(4.5)
    ScriptImage::imageSetPixel(odd, 1, 1, 0xFF);
    EXPECT_EQ(odd->getPixel32(1, 1), 0xFF0000FFu);  // int(1.5) up to int(3)
    EXPECT_EQ(odd->getPixel32(3, 3), 0u);

    scale(4, false);
    auto plain = ScriptImage::newImage(10, 5);
    EXPECT_EQ(plain->width(), 10);
    ScriptImage::imageSetPixel(plain, 1, 1, 0xABCDEF);
    EXPECT_EQ(plain->getPixel32(1, 1), 0xFFABCDEFu);
    EXPECT_EQ(plain->getPixel32(2, 2), 0u);

    // Sizes too large for an image are an error for the script, not an allocation.
    EXPECT_THROW(ScriptImage::newImage(100000, 100000), rt::TextError);
    // A negative width is not an error like an oversized one; it gives an image of width 0.
    EXPECT_EQ(ScriptImage::newImage(-3, 4)->width(), 0);
}

TEST_F(ScriptImageTest, SubImages) {
    scale(1, false);
    auto src = filled(4, 4, RED);
    src->setPixel32(3, 3, BLUE);
    struct Case {
        const char* name;
        std::shared_ptr<BitmapData> img;
        rt::Int x, y, w, h;
        int outW, outH;
    };
    // A rectangle that starts inside the source keeps its requested size even when it runs past
    // the edge. A zero width, a start outside the source or a null source gives a 1 by 1 image
    // instead, so the result is non-null in all these cases.
    const Case cases[] = {
        {"inside", src, 1, 1, 3, 3, 3, 3},   {"past the edge", src, 2, 2, 4, 4, 4, 4},
        {"width 0", src, 0, 0, 0, 2, 1, 1},  {"x at the width", src, 4, 0, 1, 1, 1, 1},
        {"negative y", src, 0, -1, 2, 2, 1, 1}, {"null", nullptr, 0, 0, 2, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = ScriptImage::getSubImage(c.img, c.x, c.y, c.w, c.h);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->width(), c.outW);
        EXPECT_EQ(out->height(), c.outH);
    }
    auto part = ScriptImage::getSubImage(src, 2, 2, 4, 4);
    EXPECT_EQ(part->getPixel32(0, 0), RED);
    // Pixel (1, 1) of the part is source pixel (3, 3), the blue one. Pixel (3, 3) would be source
    // (5, 5), beyond the 4 by 4 source.
    EXPECT_EQ(part->getPixel32(1, 1), BLUE);
    EXPECT_EQ(part->getPixel32(3, 3), WHITE);  // outside the source: the default fill
}

TEST_F(ScriptImageTest, MasksClearAndRetain) {
    scale(1, false);
    struct Case {
        const char* name;
        std::uint32_t maskColor;
        int maskW, maskH;
        rt::Int x, y;
        std::uint32_t inside;
        int insideX, insideY, outsideX, outsideY;
    };
    // Clearing takes the mask's alpha away from the image's: 0xFF less 0x80 leaves 0x7F. A 3 by 3
    // mask at (-2, -2) covers -2 to 0, so it touches just pixel (0, 0), and one at (3, 3) touches
    // just the last pixel. In the transparent row both probed points lie under the mask, and both
    // stay opaque.
    const Case cases[] = {
        {"opaque mask", 0xFF000000u, 2, 2, 1, 1, 0x00000000u, 1, 1, 0, 0},
        {"half mask", 0x80000000u, 2, 2, 1, 1, 0x7F000000u, 2, 2, 3, 3},
        {"mask hanging off the top left", 0xFF000000u, 3, 3, -2, -2, 0x00000000u, 0, 0, 1, 1},
        {"mask hanging off the bottom right", 0xFF000000u, 3, 3, 3, 3, 0x00000000u, 3, 3, 2, 2},
        {"transparent mask", 0x00000000u, 4, 4, 0, 0, 0xFF000000u, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = filled(4, 4, 0xFF000000u);
        ScriptImage::clearImageUsingMask(img, filled(c.maskW, c.maskH, c.maskColor), c.x, c.y);
        // Only alpha is compared, so the colour bits left in a cleared pixel are not fixed by this
        // test.
        EXPECT_EQ(img->getPixel32(c.insideX, c.insideY) & 0xFF000000u, c.inside);
        EXPECT_EQ(img->getPixel32(c.outsideX, c.outsideY), 0xFF000000u);
    }
    // Entirely outside: nothing to do.
    auto img = filled(4, 4, RED);
    ScriptImage::clearImageUsingMask(img, filled(2, 2, 0xFF000000u), 10, 10);
    // A mask 2 wide at x -5 ends at -4, so it misses the image completely on the left, as the one
    // at 10 does on the right.
    ScriptImage::clearImageUsingMask(img, filled(2, 2, 0xFF000000u), -5, 0);
    ScriptImage::clearImageUsingMask(img, nullptr, 0, 0);
    EXPECT_EQ(img->getPixel32(0, 0), RED);

    // Retaining copies the mask's alpha over its rectangle; colours stay.
    ScriptImage::retainImageUsingMask(img, filled(2, 2, 0x40000000u), 1, 1);
    EXPECT_EQ(img->getPixel32(1, 1) >> 24, 0x40u);
    EXPECT_EQ(img->getPixel32(1, 1) & 0xFF0000u, 0xFF0000u);
    EXPECT_EQ(img->getPixel32(0, 0), RED);
    EXPECT_EQ(img->getPixel32(3, 3), RED);
}

TEST_F(ScriptImageTest, FillClearSwapFlipResize) {
    scale(1, false);
    auto img = filled(2, 2, 0);
    ScriptImage::fillImage(img, 0x00FF00);
    EXPECT_EQ(img->getPixel32(1, 1), GREEN);
    // The arguments are x, y, width and height: this clears column 1 over both rows and must leave
    // column 0 green.
    ScriptImage::clearImagePartially(img, 1, 0, 1, 2);
    EXPECT_EQ(img->getPixel32(0, 0), GREEN);
    EXPECT_EQ(img->getPixel32(1, 1), 0u);
    ScriptImage::clearImage(img);
    EXPECT_EQ(img->getPixel32(0, 0), 0u);

    // Only opaque pixels of the old colour change.
    auto swap = filled(3, 1, RED);
    swap->setPixel32(1, 0, 0x80FF0000u);
    swap->setPixel32(2, 0, BLUE);
    ScriptImage::imageSwapColor(swap, 0xFF0000, 0x00FF00);
    EXPECT_EQ(swap->getPixel32(0, 0), GREEN);
    EXPECT_EQ(swap->getPixel32(1, 0) >> 24, 0x80u);
    EXPECT_EQ(swap->getPixel32(2, 0), BLUE);

    // Blue starts at the top right. The horizontal flip moves it to the top left, and the vertical
    // flip then takes it to the bottom left, so the second pair of checks depends on the first
    // flip.
    auto flip = filled(2, 2, RED);
    flip->setPixel32(1, 0, BLUE);
    ScriptImage::flipImageHorizontal(flip);
    EXPECT_EQ(flip->getPixel32(0, 0), BLUE);
    EXPECT_EQ(flip->getPixel32(1, 0), RED);
    ScriptImage::flipImageVertical(flip);
    EXPECT_EQ(flip->getPixel32(0, 1), BLUE);
    EXPECT_EQ(flip->getPixel32(0, 0), RED);

    auto small = filled(2, 3, BLUE);
    // The new size is truncated: 2 times 2.0 gives 4, and 3 times 0.5 is 1.5, which becomes 1 and
    // not 2.
    auto big = ScriptImage::resizeImage(small, 2.0, 0.5, false);
    EXPECT_EQ(big->width(), 4);
    EXPECT_EQ(big->height(), 1);
    EXPECT_EQ(big->getPixel32(3, 0), BLUE);
    // With the scale arguments left out the size stays the same, yet the result is still a new
    // bitmap. A caller may therefore change it without touching the source.
    auto same = callByName("resizeImage", {Dynamic(small)}).as<BitmapData>();
    ASSERT_TRUE(same);
    EXPECT_EQ(same->width(), 2);
    EXPECT_EQ(same->height(), 3);
    EXPECT_NE(same, small);
    EXPECT_EQ(ScriptImage::resizeImage(nullptr), nullptr);
}

TEST_F(ScriptImageTest, DrawingOneImageOnAnother) {
    // SetUp's scale of 4 applies here. It multiplies the position but not the drawn bitmap, so the
    // 4 by 4 source covers x 4 to 7 and y 8 to 11, and (8, 12) is the first pixel past its corner.
    auto target = filled(16, 16, WHITE);
    auto half = filled(4, 4, 0x80FF0000u);
    ScriptImage::drawImageOnImage(half, target, 1, 2, platform::BlendMode::NORMAL);  // at (4, 8) scaled
    EXPECT_EQ(target->getPixel32(3, 8), WHITE);
    EXPECT_EQ(target->getPixel32(4, 7), WHITE);
    const std::uint32_t blended = target->getPixel32(4, 8);
    EXPECT_EQ(blended >> 24, 0xFFu);
    // Alpha 0x80 is 128 of 255, so 255 * (1 - 128 / 255) leaves 127 of the white's green. The
    // tolerance of 2 allows for rounding in the blend.
    EXPECT_NEAR(int((blended >> 8) & 0xFF), 127, 2);  // green: white half covered by red
    EXPECT_EQ(target->getPixel32(8, 12), WHITE);

    auto other = filled(16, 16, WHITE);
    ScriptImage::drawImageOnImage(filled(4, 4, BLUE), other, 2, 0);
    EXPECT_EQ(other->getPixel32(8, 0), BLUE);
    EXPECT_EQ(other->getPixel32(7, 0), WHITE);
    // A number that names no blend mode draws as none.
    callByName("drawImageOnImage", {Dynamic(filled(4, 4, GREEN)), Dynamic(other), Dynamic(0), Dynamic(2), Dynamic(99)});
    EXPECT_EQ(other->getPixel32(0, 8), GREEN);
    // A null on either side must be ignored; there is nothing to compare, the calls just have to
    // return.
    ScriptImage::drawImageOnImage(nullptr, other, 0, 0);
    ScriptImage::drawImageOnImage(other, nullptr, 0, 0);
}

TEST_F(ScriptImageTest, ImageTextRoundTrip) {
    scale(1, false);
    auto img = filled(3, 2, RED);
    img->setPixel32(2, 1, 0xFF123456u);
    const std::string text = ScriptImage::imageToText(img).value();
    EXPECT_EQ(text.rfind("3;2;//8AAP/", 0), 0u) << text;
    auto back = ScriptImage::imageFromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->getPixel32(0, 0), RED);
    EXPECT_EQ(back->getPixel32(2, 1), 0xFF123456u);
    // A null image gives an empty optional to C++ callers, which reaches a call by name as a null
    // value.
    EXPECT_FALSE(ScriptImage::imageToText(nullptr));
    EXPECT_TRUE(callByName("imageToText", {Dynamic()}).isNull());
}

// Image text is outside data: sizes and the byte count are checked before anything is allocated.
TEST_F(ScriptImageTest, ImageFromHostileText) {
    const std::string huge = std::to_string(BitmapData::MAX_SIZE);
    const char* refused[] = {
        "",
        "a;b;c",
        "3;2",
        "0;5;",
        "-1;1;AAAA",
        "1;-1;AAAA",
        "2;2;AAAA",                       // 4 bytes for 16
        "1;1;AAAAAAAA",                   // 6 bytes for 4
        "100000;100000;",                 // beyond the largest image
        "2147483647;2147483647;AAAA",
        "99999999999;1;AAAA",
    };
    // The clock covers all the refusals below. An image allocated and filled before the length
    // check would show up as lost time: 4096 by 4096 pixels at 4 bytes each need 67108864 bytes,
    // while the text holds 1000 characters.
    auto start = std::chrono::steady_clock::now();
    for (const char* text : refused) EXPECT_EQ(ScriptImage::imageFromText(text), nullptr) << text;
    // The largest sides with a short pixel text: refused at once.
    EXPECT_EQ(ScriptImage::imageFromText(huge + ";" + huge + ";AAAA"), nullptr);
    EXPECT_EQ(ScriptImage::imageFromText("4096;4096;" + std::string(1000, 'A')), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    // The right length with a character outside the alphabet is the base64 reader's error.
    EXPECT_THROW(ScriptImage::imageFromText("1;1;AA!AAA"), rt::TextError);
    auto one = ScriptImage::imageFromText("1;1;/wAA/w==");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->getPixel32(0, 0), BLUE);
}

TEST_F(ScriptImageTest, AttachedImagesInTheirParent) {
    auto parent = std::make_shared<platform::Sprite>();
    std::vector<std::shared_ptr<graphics::BitmapWrapper>> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(std::make_shared<graphics::BitmapWrapper>(std::make_shared<platform::Bitmap>(filled(2, 2, RED))));
        parent->addChild(images.back());
    }
    // Lists the child index of each image, not the images in drawing order. For example {1, 2, 0}
    // means images[2] is at the back, images[0] in the middle and images[1] in front.
    auto order = [&] {
        std::vector<rt::Int> out;
        for (auto& img : images) out.push_back(ScriptImage::getOrderForImage(img));
        return out;
    };
    EXPECT_EQ(order(), (std::vector<rt::Int>{0, 1, 2}));
    // These four calls ask for moves that can't be made: past either end, or to an index outside 0
    // to 2. They must leave the order alone and not clamp to the nearest end.
    ScriptImage::bringImageForward(images[2]);  // already in front
    ScriptImage::setOrderForImage(images[0], 3);  // no such index
    ScriptImage::setOrderForImage(images[0], -1);
    ScriptImage::bringImageBack(images[0]);
    EXPECT_EQ(order(), (std::vector<rt::Int>{0, 1, 2}));
    // Each step starts from the order the previous one left. Moving one image shifts its
    // neighbours: here images[0] and images[1] trade places, and sending images[1] to the front
    // then moves the other two back by one.
    ScriptImage::bringImageForward(images[0]);
    EXPECT_EQ(order(), (std::vector<rt::Int>{1, 0, 2}));
    ScriptImage::bringImagetoFront(images[1]);
    EXPECT_EQ(order(), (std::vector<rt::Int>{0, 2, 1}));
    ScriptImage::bringImageToBack(images[2]);
    EXPECT_EQ(order(), (std::vector<rt::Int>{1, 2, 0}));
    ScriptImage::setOrderForImage(images[2], 1);
    EXPECT_EQ(order(), (std::vector<rt::Int>{0, 2, 1}));
    ScriptImage::bringImageBack(images[1]);
    EXPECT_EQ(order(), (std::vector<rt::Int>{0, 1, 2}));

    // An image without a parent has no order, so -1 is returned, and asking to bring it to the
    // front does nothing.
    auto loose = std::make_shared<graphics::BitmapWrapper>(std::make_shared<platform::Bitmap>(filled(1, 1, RED)));
    EXPECT_EQ(ScriptImage::getOrderForImage(loose), -1);
    EXPECT_EQ(ScriptImage::getOrderForImage(nullptr), -1);
    ScriptImage::bringImagetoFront(loose);
    EXPECT_EQ(callByName("getOrderForImage", {Dynamic("not an image")}).toInt(), -1);

    ScriptImage::setFilterForImage(images[0], behavior::api::ScriptFilters::createGrayscaleFilter());
    ScriptImage::setFilterForImage(images[0], behavior::api::ScriptFilters::createNegativeFilter());
    // Filters add up on the inner bitmap, not on the wrapper, until they are cleared together.
    EXPECT_EQ(images[0]->img->filters().size(), 2u);
    ScriptImage::clearFiltersForImage(images[0]);
    EXPECT_TRUE(images[0]->img->filters().empty());

    ScriptImage::setXForImage(images[0], 3.5);
    ScriptImage::setYForImage(images[0], -2);
    // imgX and imgY hold the script's own units: the scale is 4 here, yet 3.5 is stored
    // unmultiplied.
    EXPECT_EQ(images[0]->imgX, 3.5);
    EXPECT_EQ(images[0]->imgY, -2);
    for (const char* name : {"setXForImage", "setFilterForImage", "clearFiltersForImage", "setOriginForImage",
                             "bringImageBack", "setOrderForImage"}) {
        callByName(name, {});
    }
}

// With the sample game running: fonts, the stage, the asset library and the web.
class ScriptImageGame : public ScriptApiGame {
protected:
    // Puts the pictures under assets/data/, the folder that getExternalImage names are relative
    // to, with one in a subfolder.
    void prepare(kit::GameKit& k) override {
        BitmapData pic(3, 2, true, BLUE);
        k.file("assets/data/pic.png", pic.encodePNG());
        k.file("assets/data/sub/pic2.png", pic.encodePNG());
    }
};

TEST_F(ScriptImageGame, TextScreenshotsAndExternalImages) {
    auto font = Data::get()->resources->get(5).as<models::Font>();
    ASSERT_TRUE(font);
    auto img = ScriptImage::newImage(40, 20);
    ScriptImage::drawTextOnImage(img, "88", 0, 0, font);
    // A new image is all zero, so one non-zero pixel is enough to show that text was drawn,
    // without fixing the glyph shapes.
    bool drawn = false;
    for (int y = 0; y < img->height() && !drawn; ++y)
        for (int x = 0; x < img->width() && !drawn; ++x) drawn = img->getPixel32(x, y) != 0;
    EXPECT_TRUE(drawn);
    ScriptImage::drawTextOnImage(img, "88", 0, 0, nullptr);
    ScriptImage::drawTextOnImage(nullptr, "88", 0, 0, font);

    auto shot = ScriptImage::captureScreenshot();
    EXPECT_EQ(shot->width(), game->stage().stageWidth());
    EXPECT_EQ(shot->height(), game->stage().stageHeight());

    auto pic = ScriptImage::getExternalImage("pic.png");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 3);
    EXPECT_NE(ScriptImage::getExternalImage("pic.png"), pic);  // not cached
    EXPECT_TRUE(ScriptImage::getExternalImage("sub/pic2.png"));
    // Names such as "../data/pic.png" would lead back to a picture that exists, so null here means
    // the name itself was refused, not that the file was missing. The mark limits the trace check
    // to this one call, which must log exactly one line.
    for (const char* bad : {"../data/pic.png", "/etc/passwd", "sub/../../data/pic.png", "sub\\..\\pic.png", ""}) {
        SCOPED_TRACE(bad);
        auto mark = game->mark();
        EXPECT_EQ(ScriptImage::getExternalImage(bad), nullptr);
        EXPECT_EQ(game->tracesSince(mark),
                  std::vector<std::string>{std::string("com/tindral/behavior/Script:0: Refused image name: ") + bad});
    }
}

std::shared_ptr<graphics::BitmapWrapper> wrapped(std::uint32_t argb) {
    return std::make_shared<graphics::BitmapWrapper>(std::make_shared<platform::Bitmap>(filled(2, 2, argb)));
}

TEST_F(ScriptImageGame, ImagesAttachedToActorsTheHudAndLayers) {
    auto ship = engine().getActor(0), enemy = engine().getActor(1);
    ASSERT_TRUE(ship && enemy);
    auto frame = ScriptImage::getImageForActor(ship);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame, ship->getCurrentImage());
    EXPECT_EQ(ScriptImage::getImageForActor(nullptr), nullptr);

    auto img = wrapped(RED);
    // The child count before attaching is the index a newly appended child gets. It is used again
    // below to check that the ship is back to its old count once the image has moved on.
    const int children = ship->numChildren();
    ScriptImage::attachImageToActor(img, ship, 2, 3);
    EXPECT_EQ(ship->getChildIndex(img.get()), children);
    EXPECT_EQ(img->cacheParentAnchor, ship->cacheAnchor);
    EXPECT_EQ(img->imgX, 2);
    EXPECT_EQ(img->imgY, 3);
    EXPECT_TRUE(ship->attachedImages->contains(img));

    // Attached again elsewhere, behind the other children: it leaves the first actor.
    callByName("attachImageToActor", {Dynamic(img), Dynamic(enemy), 1, 1, 2});
    EXPECT_FALSE(ship->contains(img.get()));
    EXPECT_FALSE(ship->attachedImages->contains(img));
    EXPECT_EQ(ship->numChildren(), children);
    EXPECT_EQ(enemy->getChildIndex(img.get()), 0);
    EXPECT_EQ(enemy->attachedImages->length(), 1);

    auto& hud = *engine().hudLayer;
    ScriptImage::attachImageToHUD(img, 4, 5);
    EXPECT_FALSE(enemy->attachedImages->contains(img));
    EXPECT_EQ(hud.getChildIndex(img.get()), hud.numChildren() - 1);
    EXPECT_TRUE(hud.attachedImages->contains(img));
    // Actors pass their anchor on to the image; the HUD has none to pass, so a zero anchor has to
    // replace the one left from the enemy.
    EXPECT_EQ(img->cacheParentAnchor, utils::Utils::zero);
    EXPECT_EQ(img->x(), 4 * Engine::SCALE);

    auto ground = std::dynamic_pointer_cast<models::scene::Layer>(engine().getLayerByName("Ground", false));
    ASSERT_TRUE(ground);
    ScriptImage::attachImageToLayer(img, ground, 1, 1, 2);
    EXPECT_FALSE(hud.attachedImages->contains(img));
    EXPECT_EQ(ground->getChildIndex(img.get()), 0);
    // Attaching again to the same layer moves the image from the back to the front and must not
    // list it twice, which the count of 1 checks.
    ScriptImage::attachImageToLayer(img, ground, 1, 1);
    EXPECT_EQ(ground->getChildIndex(img.get()), ground->numChildren() - 1);
    EXPECT_EQ(std::count(ground->attachedImages->begin(), ground->attachedImages->end(), img), 1);

    ScriptImage::removeImage(img);
    EXPECT_EQ(img->parent(), nullptr);
    EXPECT_FALSE(ground->attachedImages->contains(img));
    EXPECT_EQ(ScriptImage::getOrderForImage(img), -1);
    // Removing an image that is already detached is harmless.
    ScriptImage::removeImage(img);

    // Nulls and objects of other classes do nothing.
    for (const char* name : {"attachImageToActor", "attachImageToHUD", "attachImageToLayer", "removeImage"}) {
        callByName(name, {});
        callByName(name, {Dynamic(img), Dynamic("not a parent")});
    }
    EXPECT_EQ(img->parent(), nullptr);
}

TEST_F(ScriptImageGame, TweenedImages) {
    auto img = wrapped(BLUE);
    ScriptImage::attachImageToHUD(img, 0, 0);
    struct Case {
        const char* op;  // none: the running tweens go on
        std::vector<Dynamic> args;
        int steps;
        double x, y, rotation, scaleX, scaleY, alpha;
    };
    // The rows run in order on one image, and each expects the values the rows before it left. A
    // step is a hundredth of a second, so 0.5 takes 50 steps, and a move without a duration, or
    // with a null one, takes 100. The null row lets the first move finish: x is 5 after 50 steps
    // and 10 after 100. A duration of 0 takes effect without any step.
    const Case cases[] = {
        {"moveImageTo", {Dynamic(img), 10, 20}, 50, 5, 10, 0, 1, 1, 1},
        {nullptr, {}, 50, 10, 20, 0, 1, 1, 1},
        {"moveImageBy", {Dynamic(img), -10, 0, Dynamic()}, 100, 0, 20, 0, 1, 1, 1},
        {"spinImageTo", {Dynamic(img), 90, 0.5}, 50, 0, 20, 90, 1, 1, 1},
        {"spinImageBy", {Dynamic(img), -45, 0.2}, 20, 0, 20, 45, 1, 1, 1},
        {"growImageTo", {Dynamic(img), Dynamic(), 3, 0.1}, 10, 0, 20, 45, 1, 3, 1},
        {"fadeImageTo", {Dynamic(img), 0.25, 0}, 0, 0, 20, 45, 1, 3, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op ? c.op : "going on");
        if (c.op) scriptStatics().callStatic(c.op, std::span<const Dynamic>(c.args));
        steps(c.steps);
        EXPECT_NEAR(img->imgX, c.x, 1e-9);
        EXPECT_NEAR(img->imgY, c.y, 1e-9);
        EXPECT_NEAR(img->rotation(), c.rotation, 1e-9);
        EXPECT_NEAR(img->scaleX(), c.scaleX, 1e-9);
        EXPECT_NEAR(img->scaleY(), c.scaleY, 1e-9);
        EXPECT_NEAR(img->alpha(), c.alpha, 1e-9);
    }
    // A new move restarts the move from where the image is.
    ScriptImage::moveImageTo(img, 100, 20, 1.0);
    steps(50);
    ScriptImage::moveImageTo(img, 0, 20, 1.0);
    steps(50);
    EXPECT_NEAR(img->imgX, 25, 1e-9);
    for (const char* name : {"moveImageTo", "moveImageBy", "spinImageTo", "spinImageBy", "growImageTo", "fadeImageTo"}) {
        callByName(name, {});
    }
}

TEST_F(ScriptImageGame, ImagesFromTheWeb) {
    // Proxy settings in the environment could send the requests elsewhere than to the loopback
    // server, so they are removed for this process.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) ::unsetenv(name);
    LoopbackHttpServer server;
    BitmapData pic(5, 4, true, GREEN);
    const std::vector<std::uint8_t> png = pic.encodePNG();
    server.setBody("/pic.png", std::string(png.begin(), png.end()));
    server.setBody("/text", "not a picture");
    server.setBody("/cut.png", std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    // A header that claims a picture far too large to make.
    std::string giant(png.begin(), png.end());
    // In a PNG the width starts at byte 16 and the height at byte 20, high byte first. Setting
    // those bytes to 0x7F turns a width of 5 into 2130706437.
    giant[16] = giant[20] = '\x7f';
    server.setBody("/giant.png", giant);

    std::vector<std::shared_ptr<BitmapData>> loaded;
    // The callback appends to a local vector without a lock, so the test counts on it running on
    // this thread, while the game is advanced.
    auto keep = rt::Function::fromLambda([&loaded](const std::shared_ptr<BitmapData>& b) { loaded.push_back(b); });
    for (const char* path : {"/text", "/cut.png", "/giant.png", "/status/404"}) ScriptImage::loadImageFromURL(server.url(path), keep);
    ScriptImage::loadImageFromURL("file:///etc/passwd", keep);
    ScriptImage::loadImageFromURL(server.url("/pic.png"), keep);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Loading finishes in the background, so the game is advanced by zero time until a picture
    // arrives. A timeout just ends the loop, and the size check below then reports it.
    while (loaded.empty() && std::chrono::steady_clock::now() < deadline) {
        game->advance(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The extra wait and frames give late callbacks a chance to arrive. The count must still be 1,
    // as a failed load doesn't call the callback at all, not even with null.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game->frames(5, 0);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->width(), 5);
    EXPECT_EQ(loaded[0]->getPixel32(0, 0), GREEN);
}

}  // namespace
}  // namespace tindral::test
