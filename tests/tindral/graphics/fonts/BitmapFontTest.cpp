/*
 * Exercises BitmapFont through the three ways its glyphs arrive: an XML description with a sheet,
 * a sheet of boxes on a background colour, and the data of DefaultFontGenerator. Tests on the
 * first kind take their font from gfx::angelCodeFont() and then measure text, place it as tiles or
 * draw it into a bitmap, so the expected numbers all follow from the same few glyph sizes. Fonts
 * are shared by name through the static store and fetch pair. The built-in font is found under
 * "default" only once generateAndStoreDefaultFont() has run.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <string>

#include "platform/display/Tilemap.h"
#include "tindral/graphics/GraphicsFixtures.h"
#include "tindral/graphics/fonts/DefaultFontGenerator.h"

using tindral::graphics::fonts::BitmapFont;
using tindral::graphics::fonts::DefaultFontGenerator;

namespace {

TEST(BitmapFontTest, AngelCodeGlyphsAndMetrics) {
    auto font = gfx::angelCodeFont();
    EXPECT_EQ(font->get_numLetters(), 8) << "a code added twice counts twice";
    EXPECT_EQ(font->getTileset()->numRects(), 8);
    EXPECT_EQ(font->getFontHeight(), 8) << "B: height 6 + y offset 2";
    EXPECT_EQ(font->lineSpacing, 9);
    auto space = font->glyph(32);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->yoffset, 1);
    EXPECT_EQ(font->getTileset()->getRect(space->tileID)->width, 1) << "a zero-size glyph is widened to 1";
    auto w = font->glyph('W');
    EXPECT_EQ(w->xadvance, 7);
    EXPECT_EQ(w->xoffset, 0);
    EXPECT_EQ(font->glyph('C')->tileID, 5) << "the second C replaces the first";
    EXPECT_EQ(font->glyph('D')->xadvance, 4) << "hexadecimal id, 4.5 read as 4";
    EXPECT_EQ(font->glyph('D')->yoffset, 0) << "missing attribute";
    EXPECT_TRUE(font->containsCharacter("W"));
    EXPECT_FALSE(font->containsCharacter("Z"));
}

TEST(BitmapFontTest, TextWidths) {
    auto font = gfx::angelCodeFont();
    // Advances are 5 for A, 6 for B and 3 for the space. Spacing goes between characters and not
    // after the last, so "AB" at spacing 2 is 5 + 2 + 6 = 13. An escape takes the width of the
    // letter it names, but its spacing follows the six characters as written: "~x0041" at spacing
    // 2 is 5 + 5 * 2 = 15. A character without a glyph adds no advance yet keeps its gap, which
    // makes "AZ" at spacing 1 come to 6.
    const struct {
        const char* text;
        int spacing;
        double scale;
        int width;
    } cases[] = {
        {"", 2, 1, 0},       {"A", 2, 1, 5},       {"AB", 2, 1, 13},    {"A B", 0, 1, 14},     {"AB", 0, 1.5, 17},
        {"~x0041", 0, 1, 5}, {"~x0041", 2, 1, 15}, {"~x00e9", 0, 1, 4}, {"\xc3\xa9", 0, 1, 4}, {"~y", 1, 1, 1},
        {"AZ", 1, 1, 6},     {"~x", 0, 1, 0},      {"W", 0, 1, 7},      {"A\nB", 0, 1, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width) << '"' << c.text << '"';
    }
    // A font that never loaded anything measures 0 instead of failing.
    BitmapFont none;
    EXPECT_EQ(none.getTextWidth("AB"), 0);
}

TEST(BitmapFontTest, RenderPlacesOneTilePerVisibleGlyph) {
    auto font = gfx::angelCodeFont();
    platform::Tilemap map(100, 40, font->getTileset());
    font->render(map, "A B~x0041", 0.5, 10, 20, 1, 2);
    // Four characters advance the pen, but the space gets no tile; the escape becomes an ordinary
    // A.
    ASSERT_EQ(map.numTiles(), 3);
    const auto& tiles = map.getTiles();
    EXPECT_EQ(tiles[0]->id, 0);
    EXPECT_EQ(tiles[0]->x, 10);
    EXPECT_EQ(tiles[0]->y, 20);
    EXPECT_EQ(tiles[0]->scaleX, 2);
    EXPECT_EQ(tiles[0]->alpha, 0.5);
    // Pen: 10 + 5*2+1 = 21, the space moves it by 3*2+1 to 28; B sits at its offsets (1, 2) times 2.
    EXPECT_EQ(tiles[1]->id, 1);
    EXPECT_EQ(tiles[1]->x, 30);
    EXPECT_EQ(tiles[1]->y, 24);
    // B starts from pen 28 and advances 6 * 2 + 1, so the last A lands at 41. B's own offset of 1
    // shifts only its tile, not the pen.
    EXPECT_EQ(tiles[2]->x, 28 + 6 * 2 + 1);
}

TEST(BitmapFontTest, RenderToImageTintsAndOverdraws) {
    auto font = gfx::angelCodeFont();
    platform::BitmapData img(20, 8, true, 0);
    // The colour multiplies the glyph's pixels, so a white glyph turns pure red.
    font->renderToImg(img, "A", 0xFF0000, 1, 0, 0, 0, 1);
    EXPECT_EQ(img.getPixel32(1, 1), 0xFFFF0000u);
    // Colour 0 would paint B black if it were used; the final false makes the call ignore it.
    font->renderToImg(img, "B", 0, 1, 10, 0, 0, 1, false);
    EXPECT_EQ(img.getPixel32(1, 1), 0xFFFF0000u) << "the second text is drawn over the first";
    EXPECT_EQ(img.getPixel32(11, 3), 0xFFFFFFFFu) << "without colour the glyphs keep theirs";
    EXPECT_EQ(img.getPixel32(10, 3), 0u) << "B's x offset";
}

TEST(BitmapFontTest, PixelizerSheet) {
    // Grey background; two boxes one background column apart, a third touching the right edge.
    auto sheet = std::make_shared<platform::BitmapData>(12, 5, true, 0xFF808080);
    // The boxes cover columns 1-2, 4-5 and 9-11. Column 3 alone separates the first two, and the
    // third has no background column after it to close it.
    sheet->fillRect({1, 1, 2, 3}, 0xFFFFFFFF);
    sheet->fillRect({4, 1, 2, 2}, 0xFFFFFFFF);
    sheet->fillRect({9, 1, 3, 2}, 0xFFFFFFFF);
    // Letters are handed to the boxes from left to right, so "ab" names the first two and leaves
    // the third without a letter.
    auto font = std::make_shared<BitmapFont>()->loadPixelizer(sheet, "ab");
    EXPECT_EQ(font->get_numLetters(), 3);
    EXPECT_EQ(font->glyph('a')->xadvance, 2);
    EXPECT_EQ(font->glyph('b')->xadvance, 2);
    EXPECT_EQ(font->glyph(0)->xadvance, 3) << "a box beyond the letters gets code 0";
    EXPECT_EQ(font->getFontHeight(), 3);
    // The tileset holds a processed copy in which the background has become transparent while the
    // boxes keep their white.
    auto processed = font->getTileset()->bitmapData();
    EXPECT_EQ(processed->getPixel32(0, 0), 0u);
    EXPECT_EQ(processed->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(sheet->getPixel32(0, 0), 0xFF808080u) << "the input is not changed";

    auto empty = std::make_shared<BitmapFont>()->loadPixelizer(nullptr, "ab");
    EXPECT_EQ(empty->get_numLetters(), 0);
}

TEST(BitmapFontTest, StoreFetchResetAndDispose) {
    auto font = gfx::angelCodeFont();
    BitmapFont::store("test-font", font);
    EXPECT_EQ(BitmapFont::fetch("test-font"), font);
    EXPECT_EQ(BitmapFont::fetch("no such font"), nullptr);
    // The local pointer and the store still hold the font after this, so a disposed font can still
    // be called: it must count, measure and render as empty.
    font->dispose();
    EXPECT_EQ(font->get_numLetters(), 0);
    EXPECT_EQ(font->getTextWidth("AB"), 0);
    // This map has no tileset either, and rendering must leave it without tiles.
    platform::Tilemap map(10, 10);
    font->render(map, "AB", 1, 0, 0, 0, 1);
    EXPECT_EQ(map.numTiles(), 0);
    font->reset();
    EXPECT_EQ(font->getFontHeight(), 0);
}

TEST(BitmapFontTest, HostileDescriptionsExpandNothing) {
    // Nested entities (the "billion laughs") and an external entity: neither is expanded nor fetched.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE font [<!ENTITY a \"aaaaaaaaaa\">";
    // Each level names the one below ten times: e1 would be 100 letters, e2 1000, and e9 ten
    // billion.
    for (int i = 1; i < 10; ++i) {
        bomb += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) bomb += i == 1 ? "&a;" : "&e" + std::to_string(i - 1) + ";";
        bomb += "\">";
    }
    bomb +=
        "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><font><chars>"
        "<char id=\"&e9;\" x=\"&ext;\" width=\"2\" height=\"2\" xadvance=\"3\"/></chars></font>";
    // The clock covers both the XML parse and the font's reading of it, since either could be
    // where entities get expanded.
    const auto start = std::chrono::steady_clock::now();
    pugi::xml_document doc;
    doc.load_buffer(bomb.data(), bomb.size());
    auto font = std::make_shared<BitmapFont>()->loadAngelCode(gfx::angelCodeSheet(), doc);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(font->get_numLetters(), 1);
    EXPECT_EQ(font->glyph(0)->xadvance, 3) << "an unexpanded id reads as 0";

    pugi::xml_document noChars;
    noChars.load_string("<font><common lineHeight='4'/></font>");
    // A description without glyphs still gives the font its line height.
    auto bare = std::make_shared<BitmapFont>()->loadAngelCode(gfx::angelCodeSheet(), noChars);
    EXPECT_EQ(bare->get_numLetters(), 0);
    EXPECT_EQ(bare->lineSpacing, 4);
    // Without a sheet the description is not applied at all: the line height of 4 stays unread.
    EXPECT_EQ(std::make_shared<BitmapFont>()->loadAngelCode(nullptr, noChars)->lineSpacing, 0);
}

TEST(DefaultFontTest, BuiltFromItsData) {
    EXPECT_EQ(DefaultFontGenerator::fontData.size(), 2867u);
    DefaultFontGenerator::generateAndStoreDefaultFont();
    auto font = BitmapFont::fetch("default");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->get_numLetters(), 96);
    EXPECT_EQ(font->getFontHeight(), 7);
    EXPECT_EQ(font->lineSpacing, 0);
    EXPECT_EQ(font->getTextWidth("Hi"), 7);
    EXPECT_EQ(font->getTextWidth(" "), 3);
    EXPECT_EQ(font->getTextWidth("`"), 0) << "the grave accent has no glyph";
    EXPECT_EQ(font->glyph('}')->tileID, 93);
    EXPECT_EQ(font->glyph('\'')->tileID, 64);
    EXPECT_EQ(font->glyph('\\')->tileID, 95);

    // The backslash draws the hollow box; glyphs are white on transparent.
    platform::BitmapData img(4, 6, true, 0);
    font->renderToImg(img, "\\", 0, 1, 0, 0, 0, 1, false);
    // The bitmap is one column wider and one row taller than the box, so a glyph that spills over
    // its edge shows up too.
    const char* box[] = {"###.", "#.#.", "#.#.", "#.#.", "###.", "...."};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(img.getPixel32(x, y), box[y][x] == '#' ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    }

    // The local pointer keeps the first font alive, so the new one can't reuse its address and
    // comparing pointers is enough to tell them apart.
    DefaultFontGenerator::generateAndStoreDefaultFont();
    EXPECT_NE(BitmapFont::fetch("default"), font) << "a second call replaces the stored font";
}

}  // namespace
