/*
 * Checks how a Label splits its text into rows and lays them out as tiles in child Tilemaps, using
 * the built-in font unless another is set. The tests change a label through its setters and then
 * look at rows(), at its position, or at the tilemap that characters() returns. They ask for that
 * tilemap again after a setter instead of keeping an old pointer. Expected positions are sums of
 * the built-in font's advances, the padding and the field width.
 */
#include <gtest/gtest.h>

#include "platform/display/Tilemap.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "tindral/graphics/GraphicsFixtures.h"
#include "tindral/graphics/fonts/DefaultFontGenerator.h"
#include "tindral/graphics/fonts/Label.h"
#include "tindral/graphics/fonts/TextAlign.h"

using tindral::graphics::fonts::Label;
using tindral::graphics::fonts::TextAlign;

namespace {

// The characters are the last child, because an outline is put in front of them in the child list.
// The label must have at least one child, so this can't be used after destroy().
std::shared_ptr<platform::Tilemap> characters(Label& label) {
    return std::dynamic_pointer_cast<platform::Tilemap>(label.getChildAt(label.numChildren() - 1));
}

// The built-in font: "H" advances 5, "i" 2, a space 3; height 7.
std::shared_ptr<Label> label(const std::string& text, int width = 100) {
    auto l = std::make_shared<Label>();
    // A new label's field is one pixel wide, where no character fits, so the helper widens it.
    l->setWidth(width);
    l->set_text(text);
    return l;
}

TEST(LabelTest, NewLabelDropsWhatDoesNotFitItsOneWideField) {
    auto l = std::make_shared<Label>();
    ASSERT_TRUE(l->get_font());
    EXPECT_EQ(l->get_font(), tindral::graphics::fonts::BitmapFont::fetch("default"));
    l->set_text("HELLO WORLD");
    EXPECT_EQ(characters(*l)->numTiles(), 0);
    EXPECT_EQ(characters(*l)->mapWidth(), 1);
    l->set_padding(2);
    // The padding is added on both sides of the field: 2 + 1 + 2.
    EXPECT_EQ(characters(*l)->mapWidth(), 5);
    EXPECT_TRUE(l->cacheAsBitmap());
}

TEST(LabelTest, RowsByNewlineWrapAndCut) {
    // The texts hold a backslash followed by n, which the label reads as a line break. With H at 5
    // and the space at 3, seven H's need 35 + 3 = 38 and fit in 40, while nine need 45 and are
    // dropped. Without wrapping, "Hi HHHH" fills 7 + 3 + 20 = 30 exactly, so a fifth H is cut.
    const struct {
        const char* what;
        const char* text;
        bool fixedWidth, wordWrap, multiLine;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"free width, multi-line", "Hi\\nHH", false, true, true, 1, {"Hi", "HH"}},
        {"free width, one line", "Hi\\nHH", false, true, false, 1, {"Hi"}},
        {"a word fits only with a space after it", "A HHHHHHH", true, true, true, 40, {"A", "HHHHHHH"}},
        {"a word too wide for any row is dropped", "Hi HHHHHHHHH Hi", true, true, true, 40, {"Hi", "Hi"}},
        {"one line shows the first row that fits", "Hi Hi HHHHHHH", true, true, false, 20, {"Hi Hi"}},
        {"no wrap cuts the line at the field", "Hi HHHHHH", true, false, true, 30, {"Hi HHHH"}},
    };
    for (const auto& c : cases) {
        auto l = std::make_shared<Label>();
        l->set_fixedWidth(c.fixedWidth);
        l->set_wordWrap(c.wordWrap);
        l->set_multiLine(c.multiLine);
        l->setWidth(c.width);
        l->set_text(c.text);
        EXPECT_EQ(l->rows(), c.rows) << c.what;
        for (const auto& row : l->rows()) {
            // A free-width label grows with its text, so its rows may be wider than the width it
            // was given: "Hi" takes 7 where the width is 1.
            if (c.fixedWidth) {
                EXPECT_LE(l->get_font()->getTextWidth(row), c.width) << c.what;
            }
        }
    }
}

TEST(LabelTest, SizeAlignmentOutlineAndShadow) {
    auto l = label("Hi", 40);
    auto chars = characters(*l);
    EXPECT_EQ(chars->mapWidth(), 40);
    EXPECT_EQ(chars->mapHeight(), 7);
    l->set_alignment(TextAlign::RIGHT);
    // "Hi" is 7 wide, so its first tile starts at 40 - 7.
    EXPECT_EQ(characters(*l)->getTiles().front()->x, 33) << "right edge at padding + field width";
    l->set_alignment(TextAlign::CENTER);
    // Half of the 33 spare pixels is 16.5, cut to 16.
    EXPECT_EQ(characters(*l)->getTiles().front()->x, 16);

    l->set_outline(true);
    EXPECT_EQ(l->numChildren(), 2);
    // The outline needs one pixel on every side, which adds 2 to both width and height.
    EXPECT_EQ(characters(*l)->mapWidth(), 42);
    EXPECT_EQ(characters(*l)->mapHeight(), 9);
    EXPECT_EQ(characters(*l)->getTiles().front()->x, 17) << "characters move one pixel right";
    EXPECT_EQ(characters(*l)->getTiles().front()->y, 1);
    auto outline = std::dynamic_pointer_cast<platform::Tilemap>(l->getChildAt(0));
    // Nine outline tiles stand behind each of the two characters.
    EXPECT_EQ(outline->numTiles(), 9 * 2);
    // Outline and shadow exclude each other: setting one clears the other. The shadow adds just
    // one row, so the height is 7 + 1.
    l->set_shadow(true);
    EXPECT_FALSE(l->get_outline());
    EXPECT_EQ(characters(*l)->mapHeight(), 8);
    l->set_outline(true);
    EXPECT_FALSE(l->get_shadow());

    auto free = label("Hi Hi", 1);
    free->set_fixedWidth(false);
    free->set_padding(3);
    free->set_alignment(TextAlign::CENTER);
    EXPECT_EQ(characters(*free)->mapWidth(), 3 + 17 + 3) << "as wide as its widest line plus padding";
    EXPECT_EQ(characters(*free)->getTiles().front()->x, 3 + 3);
}

TEST(LabelTest, SettersStoreTheirConvertedValues) {
    auto l = label("Hi");
    // Spacings lose their sign and their fraction; the scale below loses its sign.
    l->set_lineSpacing(-3.7);
    EXPECT_EQ(l->get_lineSpacing(), 3);
    l->set_letterSpacing(1.9);
    EXPECT_EQ(l->get_letterSpacing(), 1);
    l->set_fontScale(-2);
    EXPECT_EQ(l->get_fontScale(), 2);
    // The width never falls below 1, whether it is given as zero, negative or nothing.
    EXPECT_EQ(l->setWidth(0), 1);
    EXPECT_EQ(l->setWidth(-5), 1);
    EXPECT_EQ(l->setWidth(std::nullopt), 1);
    // Switching this on converts the text already there, and later texts as they are set.
    l->set_autoUpperCase(true);
    EXPECT_EQ(l->get_text(), "HI");
    l->set_text("ab");
    EXPECT_EQ(l->get_text(), "AB");
}

TEST(LabelTest, TintsByColourMatrix) {
    auto l = label("Hi");
    auto filters = characters(*l)->filters();
    ASSERT_EQ(filters.size(), 1u);
    auto tint = std::dynamic_pointer_cast<platform::ColorMatrixFilter>(filters[0]);
    EXPECT_EQ(tint->transform(0xFFFFFFFF), 0xFF000000u) << "white glyphs show black by default";
    // Without the colour there is no filter, so the glyphs show as they are in the font.
    l->set_useColor(false);
    EXPECT_TRUE(characters(*l)->filters().empty());
}

TEST(LabelTest, PositionAndFonts) {
    gfx::ScaleGuard scale(4);
    auto l = label("Hi");
    l->set_labelX(10);
    // Label coordinates are multiplied by the scale of 4 to give the display position.
    EXPECT_EQ(l->x(), 40);
    l->cacheParentAnchor = std::make_shared<platform::Point>(8, 4);
    l->set_labelY(2);
    EXPECT_EQ(l->y(), 8) << "the setter takes no anchor off";
    // The anchor comes off only here: 40 - 8 and 8 - 4.
    l->updatePosition();
    EXPECT_EQ(l->x(), 32);
    EXPECT_EQ(l->y(), 4);

    auto current = l->get_font();
    l->set_tindralFont(nullptr);
    EXPECT_EQ(l->get_font(), current) << "no resource keeps the current font";
    l->set_font(nullptr);
    EXPECT_EQ(l->get_font(), current);
    auto other = gfx::angelCodeFont();
    auto resource = gfx::fontResource(5, other);
    l->set_tindralFont(resource);
    EXPECT_EQ(l->get_font(), other);
    auto reloaded = gfx::angelCodeFont();
    // Replacing the resource's font does not go through the label; updateScale() makes it take the
    // font from the resource again.
    resource->font = reloaded;
    l->updateScale();
    EXPECT_EQ(l->get_font(), reloaded);

    // Destroying drops the children and the font, so a later text can't be laid out and is only
    // marked as pending.
    l->destroy();
    EXPECT_EQ(l->numChildren(), 0);
    EXPECT_FALSE(l->get_font());
    l->set_text("changed");
    EXPECT_TRUE(l->_pendingTextChange) << "without a font the change waits";
}

}  // namespace
