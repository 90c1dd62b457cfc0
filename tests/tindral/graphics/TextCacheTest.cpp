/*
 * Checks the cache of rendered strings in G: how keys are built, when an entry is created, reused
 * and freed, and how the cached picture is placed. drawString stores an image per key, and
 * visitStringCache, called once per frame, ages the entries. Map and key list are static and
 * shared by all G objects, so the fixture empties both before and after each test.
 */
#include <gtest/gtest.h>

#include "GraphicsFixtures.h"
#include "platform/display/Sprite.h"
#include "tindral/graphics/G.h"

using Op = platform::Graphics::Op;
using tindral::graphics::G;

namespace {

class TextCache : public ::testing::Test {
protected:
    // The scale of 1 is in force before G is created, and it appears as the last part of each key.
    TextCache() : scale(1) {
        G::drawnStringCache->clear();
        G::drawnStringCacheKeys->clear();
        g = std::make_shared<G>();
        g->graphics = sprite.graphics();
        font = gfx::fontResource(3, gfx::angelCodeFont());
        g->setFont(font);
    }
    ~TextCache() override {
        G::drawnStringCache->clear();
        G::drawnStringCacheKeys->clear();
    }
    size_t fills() const { return gfx::commandsOf(*sprite.graphics(), Op::BeginBitmapFill).size(); }

    gfx::ScaleGuard scale;
    platform::Sprite sprite;
    std::shared_ptr<G> g;
    std::shared_ptr<tindral::models::Font> font;
};

TEST_F(TextCache, KeysHoldTextFontAlphaSpacingAndScale) {
    EXPECT_EQ(g->getCacheKey("Score", font, 1), "Score:3:1:0:1");
    EXPECT_EQ(g->getCacheKey("Score", font, 0.5), "Score:3:0.5:0:1");
    gfx::ScaleGuard big(1.5);
    // The text goes into the key as it is, even when it contains the separator.
    EXPECT_EQ(g->getCacheKey("a:b", font, 1), "a:b:3:1:0:1.5");
}

TEST_F(TextCache, RenderedOnceAndFreedOnTheFifthVisit) {
    g->drawString("AB", 0, 0);
    ASSERT_EQ(G::drawnStringCacheKeys->length(), 1);
    auto img = G::drawnStringCache->get("AB:3:1:0:1")->img;
    // The advances of the two glyphs, 5 + 6 = 11, by the font's height of 8.
    EXPECT_EQ(img->width(), 11);
    EXPECT_EQ(img->height(), 8);
    EXPECT_EQ(img->getPixel32(0, 0), 0xFFFFFFFFu);
    // Ten frames are twice the lifetime of an undrawn entry, so the image survives only if drawing
    // restarts its count.
    for (int frame = 0; frame < 10; ++frame) {
        g->drawString("AB", 0, 0);
        G::visitStringCache();
    }
    EXPECT_EQ(G::drawnStringCache->get("AB:3:1:0:1")->img, img) << "drawn every frame, rendered once";
    // The last draw was followed by the visit that ends its frame; three more keep it, the fifth frees it.
    for (int visit = 2; visit <= 4; ++visit) {
        G::visitStringCache();
        EXPECT_EQ(G::drawnStringCacheKeys->length(), 1) << visit;
    }
    G::visitStringCache();
    EXPECT_EQ(G::drawnStringCacheKeys->length(), 0);
    EXPECT_EQ(img->width(), 0) << "disposed";
}

TEST_F(TextCache, ExpiriesInOneVisitLeaveTheOthers) {
    for (const char* text : {"A", "B", "AB", "BA", "W"}) g->drawString(text, 0, 0);
    G::visitStringCache();
    // Redrawing sets these two back to zero after the first visit. The four visits below bring
    // them to 4, while "A", "AB" and "BA" reach 5 and are freed together, which tests removal
    // while the list is being walked.
    g->drawString("B", 0, 0);
    g->drawString("W", 0, 0);
    for (int i = 0; i < 4; ++i) G::visitStringCache();
    std::vector<std::string> keys = G::drawnStringCacheKeys->items();
    // Sorted because the order of the remaining keys is not part of the check.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"B:3:1:0:1", "W:3:1:0:1"}));
    EXPECT_EQ(G::drawnStringCache->count(), 2);
}

TEST_F(TextCache, AlphaMakesItsOwnEntry) {
    g->drawString("A", 0, 0);
    g->alpha = 0.5;
    g->drawString("A", 0, 0);
    EXPECT_EQ(G::drawnStringCacheKeys->length(), 2);
    // 0.5 * 255 = 127.5, so either way of rounding is accepted.
    EXPECT_NEAR(G::drawnStringCache->get("A:3:0.5:0:1")->img->getPixel32(0, 0) >> 24, 128, 1) << "alpha baked in";
}

TEST_F(TextCache, NothingToDrawCachesNothing) {
    g->drawString("", 0, 0);
    // The test font has no glyph for Z.
    g->drawString("ZZ", 0, 0);
    // "AB" is 11 wide, so a spacing of -20 leaves no positive width to render.
    font->letterSpacing = -20;
    g->drawString("AB", 0, 0);
    g->setFont(gfx::fontResource(4, nullptr));
    g->drawString("AB", 0, 0);
    EXPECT_EQ(G::drawnStringCacheKeys->length(), 0);
    EXPECT_EQ(fills(), 0u) << "a font without its bitmap font draws nothing";
}

TEST_F(TextCache, PositionScaleAndDefaultFont) {
    g->scaleX = g->scaleY = 2;
    g->drawString("A", 10, 5);
    auto fill = gfx::commandsOf(*sprite.graphics(), Op::BeginBitmapFill).at(0);
    // The position follows scaleX and scaleY, 10 * 2 = 20 and 5 * 2 = 10, while the image is drawn
    // unscaled.
    EXPECT_EQ(fill.matrix, platform::Matrix(1, 0, 0, 1, 20, 10));
    EXPECT_FALSE(fill.repeat);
    auto rect = gfx::commandsOf(*sprite.graphics(), Op::DrawRect).at(0);
    EXPECT_EQ(rect.x, 20);
    EXPECT_EQ(rect.width, 5) << "at the image's own size";

    gfx::ScaleGuard four(4);
    g->font = nullptr;
    g->drawString("A", 0, 0);
    // With no font set, drawString falls back to the default font and gives it the engine's
    // current scale of 4.
    EXPECT_EQ(g->font, g->defaultFont);
    EXPECT_EQ(g->defaultFont->fontScale, 4);
}

}  // namespace
