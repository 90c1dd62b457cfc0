/*
 * Renders whole scenes into a Frame and compares each with a stored picture by name. The tests
 * cover text and turned images, colour-vision filters, label alignment, and a scene mixing actors
 * with an overlay. Each builds a display tree under a golden stage, sets the engine's scale
 * through a guard and renders once at the end. Changing a position, colour or size here changes
 * the picture, so the stored one has to change with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Golden.h"
#include "GraphicsFixtures.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/render/Frame.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/fonts/DefaultFontGenerator.h"
#include "tindral/graphics/fonts/Label.h"
#include "tindral/graphics/fonts/TextAlign.h"
#include "tindral/utils/ColorMatrix.h"

using namespace tindral;
using graphics::BitmapAnimation;
using graphics::G;
using graphics::fonts::BitmapFont;
using graphics::fonts::Label;
using graphics::fonts::TextAlign;
using utils::ColorDeficiencyTypes;
using utils::ColorMatrix;

namespace {

// A small allowance passed to the comparison, so that the pictures need not match exactly.
constexpr int TOLERANCE = 2;

std::shared_ptr<BitmapFont> builtInFont() {
    // The default font is generated on first use and then found in the store, so the tests can run
    // alone or in any order.
    if (!BitmapFont::fetch("default")) graphics::fonts::DefaultFontGenerator::generateAndStoreDefaultFont();
    return BitmapFont::fetch("default");
}

// Rows of the rainbow, a grey ramp and skin-like tones: a picture every colour-vision filter changes visibly.
std::shared_ptr<platform::BitmapData> testPicture() {
    const uint32_t colors[] = {0xFFFF0000, 0xFFFF8000, 0xFFFFFF00, 0xFF00FF00,
                               0xFF00FFFF, 0xFF0000FF, 0xFFFF00FF, 0xFFE0A080};
    auto pic = std::make_shared<platform::BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const uint32_t grey = 0xFF000000 | (x * 17) * 0x010101;
            // The top twelve rows form four bands of three rows, each split into two blocks of
            // eight columns: x = 9, y = 7 gives index 2 * 2 + 1 = 5, the blue. The last four rows
            // hold the ramp, where x * 17 runs from 0 to 255 and is copied into the three colour
            // channels.
            pic->setPixel32(x, y, y < 12 ? colors[(y / 3) * 2 + x / 8] : grey);
        }
    }
    return pic;
}

std::shared_ptr<platform::ColorMatrixFilter> deficiency(ColorDeficiencyTypes kind) {
    return std::make_shared<ColorMatrix>()->applyColorDeficiency(kind)->getFilter();
}

TEST(GraphicsGolden, TextAtOneAndFourTimesAndATurnedImage) {
    gfx::ScaleGuard scale(1);
    auto stage = golden::stage(200, 90);
    auto layer = std::make_shared<platform::Sprite>();
    stage->addChild(layer);
    G g;
    g.graphics = layer->graphics();
    g.setFont(gfx::fontResource(7, builtInFont(), 1));
    g.drawString("Score 01234 ~x0041bc", 4, 4);
    // The second font is drawn four times as large and with a letter spacing of 1, so scaling and
    // spacing appear in one line.
    g.setFont(gfx::fontResource(8, builtInFont(), 4, 1));
    g.drawString("Hi! gy", 4, 16);
    g.alpha = 0.5;
    g.drawString("half", 120, 4);
    // Back to opaque, or the two images below would be faded as well.
    g.alpha = 1;
    auto sprite = golden::sprite16();
    // The last argument is a rotation in radians, so the first image is turned and the second is
    // drawn straight for comparison.
    g.drawImage(sprite, 140, 30, 0.6);
    g.scaleX = g.scaleY = 1;
    g.drawImage(sprite, 170, 30);
    platform::Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("graphics_text_image", frame, TOLERANCE));
}

TEST(GraphicsGolden, ColourVisionFiltersAndAFilteredAnimation) {
    gfx::ScaleGuard scale(2);
    // Four columns by three rows of 36 pixels: a 16 pixel picture doubled to 32, with 2 pixels of
    // margin on either side.
    auto stage = golden::stage(4 * 36, 3 * 36);
    auto picture = testPicture();
    const ColorDeficiencyTypes kinds[] = {
        ColorDeficiencyTypes::Protanopia,    ColorDeficiencyTypes::Protanomaly,   ColorDeficiencyTypes::Deuteranopia,
        ColorDeficiencyTypes::Deuteranomaly, ColorDeficiencyTypes::Tritanopia,    ColorDeficiencyTypes::Tritanomaly,
        ColorDeficiencyTypes::Achromatopsia, ColorDeficiencyTypes::Achromatomaly,
    };
    // Cells 0 to 7 show one filter each, cell 8 shows the picture unfiltered as a reference, and
    // cell 9 holds the animation.
    for (int i = 0; i < 10; ++i) {
        auto cell = std::make_shared<platform::Sprite>();
        cell->setX(2 + (i % 4) * 36);
        cell->setY(2 + (i / 4) * 36);
        stage->addChild(cell);
        if (i < 9) {
            auto bmp = std::make_shared<platform::Bitmap>(picture);
            bmp->setScaleX(2);
            bmp->setScaleY(2);
            if (i < 8) bmp->setFilters({deficiency(kinds[i])});
            cell->addChild(bmp);
        } else {
            // An animation bitmap with a brightness filter, as an actor shows it, centred on its parent.
            auto model = gfx::animation({0xFF3060C0}, {100}, 16, 16);
            // The solid frame only gives the model its 16 x 16 size; the test picture takes its
            // place before the animation is built.
            model->frames[0] = picture;
            auto anim = std::make_shared<BitmapAnimation>(model);
            anim->set_filter(
                BitmapAnimation::Filters::of({std::make_shared<ColorMatrix>()->adjustBrightness(0.4)->getFilter()}));
            anim->setScaleX(2);
            anim->setScaleY(2);
            // The animation is centred on its parent while the bitmaps start at their corner, so
            // the cell moves by half of 32: from (38, 74) to (54, 90).
            cell->setX(cell->x() + 16);
            cell->setY(cell->y() + 16);
            cell->addChild(anim);
        }
    }
    platform::Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("graphics_color_vision", frame, TOLERANCE));
}

TEST(GraphicsGolden, LabelAlignments) {
    gfx::ScaleGuard scale(2);
    auto stage = golden::stage(2 * 80, 2 * 82);
    const struct {
        rt::Int align;
        bool fixed, outline, shadow;
        rt::Int color;
    } rows[] = {
        {TextAlign::LEFT, true, false, false, 0x000000},
        {TextAlign::CENTER, true, false, false, 0x802020},
        {TextAlign::RIGHT, true, true, false, 0xFFFFFF},
        {TextAlign::CENTER, false, false, true, 0xFFFF00},
    };
    int y = 2;
    for (const auto& r : rows) {
        auto label = std::make_shared<Label>(builtInFont());
        label->set_background(true);
        label->set_backgroundColor(0x90B0D0);
        label->set_padding(1);
        label->set_fixedWidth(r.fixed);
        label->setWidth(70);
        label->set_multiLine(true);
        label->set_alignment(r.align);
        label->set_color(r.color);
        label->set_outline(r.outline);
        label->set_shadow(r.shadow);
        label->set_outlineColor(0x202020);
        label->set_shadowColor(0x404040);
        // The doubled backslash puts a backslash and the letter n into the text, not a newline
        // character, so splitting the lines is left to the label.
        label->set_text("Wave 3\\nBoss ahead~x0021");
        label->setScaleX(2);
        label->setScaleY(2);
        label->set_labelX(2);
        label->setY(y * 2);
        stage->addChild(label);
        // Rows start at 2, 22, 42 and 62, which the doubling in setY turns into 4, 44, 84 and 124
        // on a stage 164 high.
        y += 20;
    }
    platform::Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("graphics_label_alignment", frame, TOLERANCE));
}

TEST(GraphicsGolden, SceneWithActorsTextAndAFilter) {
    gfx::ScaleGuard scale(4);
    // The scene is 80 x 60. Coordinates are multiplied by the scale of 4 and halved again by the
    // root, so one scene pixel covers two stage pixels.
    auto stage = golden::stage(80 * 2, 60 * 2, 0x1F0E1C);
    auto root = std::make_shared<platform::Sprite>();
    root->setScaleX(0.5);
    root->setScaleY(0.5);
    stage->addChild(root);
    auto layer = std::make_shared<platform::Sprite>();
    root->addChild(layer);
    // Added after the actor layer, so the score and shapes are drawn on top of the actors.
    auto overlay = std::make_shared<platform::Sprite>();
    root->addChild(overlay);
    // Frames are stored at the asset scale: 16 x 16 scene pixels as 64 x 64 pictures.
    auto model = gfx::animation({0xFFE04040, 0xFF40E040}, {100, 100}, 64, 64);
    // The model reports its frame size in scene pixels, so the 64 set by the helper is replaced by
    // 16 although the pictures stay 64 wide.
    model->frameWidth = model->frameHeight = 16;
    platform::Matrix four;
    four.scale(4, 4);
    // Only frame 0 gets the sprite, enlarged from 16 to 64 pixels; frame 1 stays solid green and
    // is the one the fourth actor shows.
    model->frames[0]->draw(*golden::sprite16(), &four);
    const double places[][2] = {{12, 14}, {40, 20}, {66, 30}, {24, 44}};
    for (int i = 0; i < 4; ++i) {
        // An actor: a container at its scene position times the scale, its animation centred on it.
        auto actor = std::make_shared<platform::Sprite>();
        // The first actor goes to 12 * 4 = 48 in the layer, which the root shows at 24 on the
        // stage.
        actor->setX(places[i][0] * 4);
        actor->setY(places[i][1] * 4);
        auto anim = std::make_shared<BitmapAnimation>(model);
        if (i == 2) anim->set_filter(BitmapAnimation::Filters::of({deficiency(ColorDeficiencyTypes::Achromatopsia)}));
        if (i == 3) {
            anim->setFrame(1);
            // The container is turned, not the animation, so the picture turns about its own
            // centre. Display objects take degrees, unlike drawImage.
            actor->setRotation(30);
        }
        actor->addChild(anim);
        layer->addChild(actor);
    }
    G g;
    g.graphics = overlay->graphics();
    g.setFont(gfx::fontResource(9, builtInFont(), 4));
    g.drawString("SCORE 420", 2, 2);
    g.fillColor = 0xF0C040;
    // The stroke is not multiplied by the scale: 4 here becomes 2 stage pixels through the root.
    g.strokeSize = 4;
    g.strokeColor = 0xFFFFFF;
    g.fillCircle(70, 50, 4);
    // Without this the translucent bar along the bottom would get the circle's outline.
    g.strokeSize = 0;
    g.alpha = 0.6;
    g.fillRect(0, 56, 80, 4);
    platform::Frame frame;
    golden::render(*stage, frame);
    EXPECT_TRUE(golden::matches("graphics_scene", frame, TOLERANCE));
}

}  // namespace
