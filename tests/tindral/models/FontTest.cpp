/*
 * Checks how a font's glyphs come and go with its graphics, against games assembled by the kit. A
 * case opens a game, asks for a font by its ID and reads the glyphs, height and spacing that
 * resulted. Loading, unloading and loading again act on the same font object, with the shared
 * Font::defaultFont taking over in between.
 */
#include <pugixml.hpp>

#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Font.h"

namespace tindral::test {
namespace {

using models::Font;

class Fonts : public EngineTest {};

TEST_F(Fonts, LoadedAtTheAssetScale) {
    for (int scale : {1, 4}) {
        open(kit::GameKit::sample(), scale);
        auto font = resource<Font>(5);
        ASSERT_TRUE(font);
        ASSERT_TRUE(font->graphicsLoaded) << scale;
        EXPECT_DOUBLE_EQ(font->fontScale, 1);
        // Glyphs are 6 pixels high at 1x, plus the space's offset of 1.
        EXPECT_EQ(font->getHeight(), std::optional<rt::Int>(6 * scale + 1)) << scale;
        EXPECT_EQ(font->font->get_numLetters(), 95);
        EXPECT_FALSE(font->font->isDefault);
        // Closes this scale's engine before the next open. The fixture runs TearDown once more
        // after the body, so it has to bear a repeated call.
        TearDown();
    }
}

TEST_F(Fonts, DefaultFontStandsInAfterAnUnload) {
    open(kit::GameKit::sample());
    auto defaultFont = std::make_shared<Font>(-1, 0, "", true);
    ASSERT_TRUE(defaultFont->graphicsLoaded);
    EXPECT_DOUBLE_EQ(defaultFont->fontScale, 4);
    ASSERT_TRUE(Font::defaultFont);
    EXPECT_EQ(defaultFont->font, Font::defaultFont);
    EXPECT_TRUE(Font::defaultFont->isDefault);
    EXPECT_EQ(defaultFont->getHeight(), std::optional<rt::Int>(7));  // its files are outside the scale folders

    auto font = resource<Font>(5);
    // The spacing is cut to a whole number, not rounded: 2.9 becomes 2.
    font->setLetterSpacing(2.9);
    EXPECT_EQ(font->letterSpacing, 2);
    font->unloadGraphics();
    EXPECT_FALSE(font->graphicsLoaded);
    EXPECT_EQ(font->font, Font::defaultFont);
    EXPECT_DOUBLE_EQ(font->fontScale, 1);
    EXPECT_EQ(font->letterSpacing, 0);
    // A spacing given while the graphics are unloaded does not outlast the load, which leaves it
    // at 0.
    font->setLetterSpacing(3);
    font->loadGraphics();
    EXPECT_EQ(font->letterSpacing, 0);
    EXPECT_NE(font->font, Font::defaultFont);
}

TEST_F(Fonts, NeverLoadedFontHasNoGlyphs) {
    kit::GameKit game;
    game.font(5, "Off").head.atlasID = 3;  // no such atlas: never active
    open(std::move(game));
    auto font = resource<Font>(5);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->graphicsLoaded);
    EXPECT_EQ(font->font, nullptr);
    EXPECT_EQ(font->getHeight(), std::nullopt);
    // Unloading what was never loaded changes nothing: the default font does not move in, and the
    // pointer stays null.
    font->unloadGraphics();
    EXPECT_EQ(font->font, nullptr);
}

TEST_F(Fonts, MissingOrDamagedFilesAreSkipped) {
    struct Case {
        const char* what;
        const char* path;
        const char* replacement;  // null: the file is left out
    };
    const Case cases[] = {
        {"description", "assets/graphics/4x/font-5.fnt", nullptr},
        {"page", "assets/graphics/4x/font-5.png", nullptr},
        {"damaged description", "assets/graphics/4x/font-5.fnt", "<font><chars><char id="},
        {"damaged page", "assets/graphics/4x/font-5.png", "not a png"},
    };
    for (const Case& c : cases) {
        kit::GameKit game = kit::GameKit::sample();
        if (c.replacement) {
            game.text(c.path, c.replacement);
        } else {
            game.omit(c.path);
        }
        // Capturing starts before open so that the traces written while loading are caught.
        rt::TraceCapture trace;
        open(std::move(game));
        auto font = resource<Font>(5);
        ASSERT_TRUE(font) << c.what;
        EXPECT_FALSE(font->graphicsLoaded) << c.what;
        EXPECT_EQ(font->font, nullptr) << c.what;
        EXPECT_FALSE(trace.lines().empty()) << c.what;
        TearDown();
    }
}

TEST_F(Fonts, LetterSpacedDescriptions) {
    kit::GameKit game = kit::GameKit::sample();
    game.font(12, "Spaced");
    game.letterSpacedFonts.insert(12);
    open(std::move(game));
    EXPECT_TRUE(resource<Font>(12)->isBitmapFont());
    EXPECT_FALSE(resource<Font>(5)->isBitmapFont());
    pugi::xml_document doc;
    // The attribute counts by being present on the info element, even when empty; on common it
    // does not count. A document passed in is judged instead of the font's own, which has just
    // read false.
    doc.load_string("<font><info lspace=\"\"/></font>");
    EXPECT_TRUE(resource<Font>(5)->isBitmapFont(&doc));
    doc.load_string("<font><common lspace=\"1\"/><info face=\"x\"/></font>");
    EXPECT_FALSE(resource<Font>(5)->isBitmapFont(&doc));
}

}  // namespace
}  // namespace tindral::test
