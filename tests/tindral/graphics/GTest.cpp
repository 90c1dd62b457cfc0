/*
 * Checks the drawing context G by reading back the commands it records. G writes into the Graphics
 * of a plain Sprite, and the tests filter that command list by kind and compare coordinates,
 * styles and fills with values worked out for a scale of 2. Several tests clear the list between
 * steps, because commands pile up across calls. The origin, colours and font live in G itself and
 * carry over from one drawing call to the next until they are reset.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsFixtures.h"
#include "platform/display/Sprite.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"

using platform::Graphics;
using Op = platform::Graphics::Op;
using tindral::graphics::G;

namespace {

class GFixture : public ::testing::Test {
protected:
    // The guard is declared before the sprite and G, so the scale is already 2 when G is created
    // and is restored only after both are destroyed.
    GFixture() : scale(2) {
        g = std::make_shared<G>();
        g->graphics = sprite.graphics();
    }
    const Graphics& drawn() const { return *sprite.graphics(); }
    std::vector<Graphics::Command> ops(Op op) const { return gfx::commandsOf(drawn(), op); }
    // The numbers of a path command in the order they are given to the drawing call.
    static std::vector<double> values(const Graphics::Command& c) {
        switch (c.op) {
        case Op::DrawRect:
            return {c.x, c.y, c.width, c.height};
        case Op::DrawRoundRect:
            return {c.x, c.y, c.width, c.height, c.ellipseWidth, c.ellipseHeight};
        case Op::DrawCircle:
            return {c.x, c.y, c.radius};
        default:
            return {c.x, c.y};
        }
    }
    // Keeps the first n numbers; the min stops resize from padding a shorter list with zeros,
    // which could hide a missing value.
    static std::vector<double> values(const Graphics::Command& c, std::size_t n) {
        auto all = values(c);
        all.resize(std::min(n, all.size()));
        return all;
    }

    gfx::ScaleGuard scale;
    platform::Sprite sprite;
    std::shared_ptr<G> g;
};

TEST_F(GFixture, ShapesAtScaleTwo) {
    const struct {
        const char* what;
        std::function<void(G&)> draw;
        Op op;
        std::vector<double> v;
        bool filled;
    } cases[] = {
        {"drawRect", [](G& c) { c.drawRect(10, 10, 5, 5); }, Op::DrawRect, {20, 20, 10, 10}, false},
        {"fillRect", [](G& c) { c.fillRect(10, 10, 5, 5); }, Op::DrawRect, {20, 20, 10, 10}, true},
        {"drawRoundRect keeps its ellipse unscaled",
         [](G& c) { c.drawRoundRect(10, 10, 5, 5, 4); },
         Op::DrawRoundRect,
         {20, 20, 10, 10, 4, 4},
         false},
        {"fillRoundRect", [](G& c) { c.fillRoundRect(1, 2, 3, 4, 5); }, Op::DrawRoundRect, {2, 4, 6, 8, 5, 5}, true},
        {"drawCircle scales the radius by scaleX",
         [](G& c) { c.drawCircle(10, 10, 3); },
         Op::DrawCircle,
         {20, 20, 6},
         false},
        {"fillCircle", [](G& c) { c.fillCircle(1, 1, 1); }, Op::DrawCircle, {2, 2, 2}, true},
        {"drawLine ends", [](G& c) { c.drawLine(1, 2, 3, 4); }, Op::LineTo, {6, 8}, false},
    };
    for (const auto& c : cases) {
        sprite.graphics()->clear();
        // Puts the origin back at the screen's corner, so no case depends on the one before it.
        g->translateToScreen();
        c.draw(*g);
        auto found = ops(c.op);
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_EQ(values(found[0]), c.v) << c.what;
        EXPECT_EQ(ops(Op::BeginFill).size(), c.filled ? 1u : 0u) << c.what;
        auto styles = ops(Op::LineStyle);
        // Each call is bracketed by two line styles, one setting the outline and one switching it
        // off; a NaN thickness means no line.
        ASSERT_EQ(styles.size(), 2u) << c.what;
        EXPECT_TRUE(std::isnan(styles[0].thickness)) << c.what << ": strokeSize 0 turns outlines off";
        EXPECT_TRUE(std::isnan(styles[1].thickness)) << c.what;
    }
}

TEST_F(GFixture, StrokeAndFillSettings) {
    g->strokeSize = 2;
    g->strokeColor = 0x00FF00;
    g->fillColor = 0xFF0000;
    g->alpha = 0.5;
    g->fillRect(0, 0, 1, 1);
    // The front style is the one set for the shape; the back style, checked further down, is the
    // one that ends the call.
    auto style = ops(Op::LineStyle).front();
    EXPECT_EQ(style.thickness, 2) << "the thickness is not scaled";
    EXPECT_EQ(style.color, 0x00FF00u);
    EXPECT_EQ(style.alpha, 0.5);
    auto fill = ops(Op::BeginFill).front();
    EXPECT_EQ(fill.color, 0xFF0000u);
    EXPECT_EQ(fill.alpha, 0.5);
    EXPECT_TRUE(std::isnan(ops(Op::LineStyle).back().thickness)) << "outlines are off after the call";

    g->resetGraphicsSettings();
    EXPECT_EQ(g->alpha, 1);
    EXPECT_EQ(g->strokeSize, 0);
    EXPECT_EQ(g->fillColor, 0);
}

TEST_F(GFixture, FillPixelTruncatesTheEngineScale) {
    // G was built under a scale of 2, so results based on 1.5 show that fillPixel reads the
    // engine's current scale.
    gfx::ScaleGuard oneAndHalf(1.5);
    g->strokeSize = 3;
    g->fillPixel(3, 3);
    g->fillPixel(-1, 0);
    auto rects = ops(Op::DrawRect);
    ASSERT_EQ(rects.size(), 2u);
    // 3 * 1.5 = 4.5 becomes 4, and the side of 1.5 becomes 1.
    EXPECT_EQ(values(rects[0], 4), (std::vector<double>{4, 4, 1, 1}));
    // -1 * 1.5 = -1.5 becomes -1: truncation goes towards zero, where rounding down would give -2.
    EXPECT_EQ(values(rects[1], 4), (std::vector<double>{-1, 0, 1, 1}));
    // Never outlined: the style set by the bracket is switched off before the fill.
    EXPECT_TRUE(std::isnan(ops(Op::LineStyle)[1].thickness));
}

TEST_F(GFixture, PolygonsCloseAndAlwaysRestore) {
    // Moves the origin to (2, 2) in scaled pixels, which is where the corner (0, 0) lands and
    // where the closing side must return.
    g->translate(1, 1);
    g->beginFillPolygon();
    g->addPointToPolygon(0, 0);
    g->addPointToPolygon(10, 0);
    g->addPointToPolygon(0, 10);
    g->endDrawingPolygon();
    auto lines = ops(Op::LineTo);
    // The first corner also produces a LineTo, which is why three corners give four lines and a
    // lone corner gives one.
    ASSERT_EQ(lines.size(), 4u) << "three corners and the closing side";
    EXPECT_EQ(values(lines[3], 2), (std::vector<double>{2, 2}));
    EXPECT_EQ(ops(Op::BeginFill).size(), 1u);
    EXPECT_EQ(ops(Op::EndFill).size(), 1u);

    sprite.graphics()->clear();
    g->beginDrawPolygon();
    g->addPointToPolygon(5, 5);
    g->endDrawingPolygon();
    EXPECT_EQ(ops(Op::LineTo).size(), 1u) << "no closing side for a single corner";
    EXPECT_EQ(ops(Op::BeginFill).size(), 0u);
    EXPECT_TRUE(std::isnan(ops(Op::LineStyle).back().thickness));
    // The origin set before the first polygon has survived both brackets.
    EXPECT_EQ(g->x, 2);
    EXPECT_EQ(g->y, 2);
}

TEST_F(GFixture, OriginFollowsTheActor) {
    auto actor = std::make_shared<gfx::FakeActor>();
    actor->place.colX = 10;
    actor->place.colY = 20;
    g->translateToActor(actor);
    // The actor's column position times the scale: 10 * 2 = 20 and 20 * 2 = 40.
    EXPECT_EQ(g->x, 20);
    EXPECT_EQ(g->y, 40);
    g->moveTo(5, 5);
    g->moveTo(5, 5);
    // (10 + 5) * 2 = 30, and the repeated call leaves it there.
    EXPECT_EQ(g->x, 30) << "moveTo is measured from the actor's corner";
    g->translate(5, 5);
    g->translate(5, 5);
    // Two steps of 5 * 2 on top of 30.
    EXPECT_EQ(g->x, 50) << "translate adds up";

    actor->place.smoothMove = true;
    actor->place.drawX = 17;
    actor->place.drawY = 9;
    actor->place.cacheWidth = 7;
    actor->place.cacheHeight = 4;
    actor->place.currOffsetX = 1;
    g->translateToActor(actor);
    // With smooth movement the drawn centre is used: half the width, 7 / 2 cut to 3, and the
    // current offset of 1 are taken off before scaling, giving 26.
    EXPECT_EQ(g->x, 2 * (17 - 3 - 1));
    EXPECT_EQ(g->y, 2 * (9 - 2));

    g->translateToScreen();
    g->moveTo(5, 5);
    EXPECT_EQ(g->x, 10);
    // Going back to the screen also lets go of the actor, so moveTo counts from zero again: 5 * 2
    // = 10.
    EXPECT_FALSE(g->drawActor);
}

TEST_F(GFixture, CameraCorrection) {
    const rt::Class& engine = tindral::Engine::staticClass();
    // The camera is looked up by name at run time, so this test compiles whether or not the engine
    // has those statics.
    if (!engine.hasStatic("cameraX")) GTEST_SKIP() << "the engine has no camera yet";
    engine.setStatic("cameraX", rt::Dynamic(100.0));
    engine.setStatic("cameraY", rt::Dynamic(50.0));
    auto actor = std::make_shared<gfx::FakeActor>();
    actor->place.colX = 60;
    g->translateToActor(actor);
    g->fillRect(0, 0, 1, 1);
    // The camera is subtracted in scaled pixels: 60 * 2 - 100 = 20 and 0 - 50 = -50.
    EXPECT_EQ(values(ops(Op::DrawRect)[0], 2), (std::vector<double>{20, -50}));
    EXPECT_EQ(g->x, 120) << "the origin is put back";
    // The flag changes after translateToActor, so the next fill shows that it is consulted at
    // drawing time.
    actor->hud = true;
    g->fillRect(0, 0, 1, 1);
    EXPECT_EQ(values(ops(Op::DrawRect)[1], 2), (std::vector<double>{120, 0}));
    // These statics outlive the test and would shift the drawing of later ones.
    engine.setStatic("cameraX", rt::Dynamic(0.0));
    engine.setStatic("cameraY", rt::Dynamic(0.0));
}

TEST_F(GFixture, Images) {
    auto img = std::make_shared<platform::BitmapData>(4, 3, true, 0xFF336699);
    g->drawImage(img, 10, 5);
    auto fills = ops(Op::BeginBitmapFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].bitmap, img) << "opaque and unturned: the image itself";
    EXPECT_EQ(fills[0].matrix, platform::Matrix(1, 0, 0, 1, 20, 10));
    EXPECT_EQ(values(ops(Op::DrawRect)[0], 4), (std::vector<double>{20, 10, 4, 3})) << "at its own pixel size";

    sprite.graphics()->clear();
    g->alpha = 0.5;
    g->drawImage(img, 0, 0);
    auto faded = ops(Op::BeginBitmapFill)[0].bitmap;
    // Fading works on a copy, so the caller's image keeps its own alpha.
    ASSERT_NE(faded, img);
    EXPECT_EQ(faded->getPixel32(0, 0) >> 24, 127u) << "mask byte trunc(0.5 * 255)";

    sprite.graphics()->clear();
    g->alpha = 1;
    g->drawImage(nullptr, 0, 0);
    EXPECT_TRUE(drawn().empty()) << "a missing image draws nothing";

    // Turned: the bordered copy's own outline is filled with the same matrix, the image's corner staying put.
    g->drawImage(img, 10, 5, M_PI / 2);
    auto turned = ops(Op::BeginBitmapFill)[0];
    // The copy has a border of one pixel on each side: 4 + 2 = 6 wide and 3 + 2 = 5 high. The
    // image's own corner is therefore at (1, 1) in the copy, and that point must land on (20, 10).
    EXPECT_EQ(turned.bitmap->width(), 6);
    EXPECT_FALSE(turned.repeat);
    const platform::Point corner = turned.matrix.transformPoint({1, 1});
    EXPECT_NEAR(corner.x, 20, 1e-9);
    EXPECT_NEAR(corner.y, 10, 1e-9);
    auto path = ops(Op::LineTo);
    ASSERT_EQ(path.size(), 4u);
    const platform::Point far = turned.matrix.transformPoint({6, 5});
    // The second line of the outline ends at the corner opposite the start, (6, 5) in the copy.
    EXPECT_NEAR(path[1].x, far.x, 1e-9);
    EXPECT_NEAR(path[1].y, far.y, 1e-9);
}

TEST(GStatic, ToARGBWraps) {
    // An alpha of 128 sets the top bit, so the result is negative as a signed 32-bit integer; the
    // comparison needs the cast for that reason.
    EXPECT_EQ(G::toARGB(0xFF0000, 128), static_cast<rt::Int>(0x80FF0000u));
    EXPECT_LT(G::toARGB(0xFF0000, 128), 0);
    EXPECT_EQ(G::toARGB(0x123456, 0), 0x123456);
}

TEST_F(GFixture, FontsAndTheirReset) {
    auto f = gfx::fontResource(3, gfx::angelCodeFont());
    g->setFont(f);
    EXPECT_EQ(g->font, f);
    g->setFont(nullptr);
    EXPECT_EQ(g->font, f) << "a missing font changes nothing";
    g->defaultFont->fontScale = 7;
    g->resetGraphicsSettings();
    EXPECT_EQ(g->font, g->defaultFont);
    // Resetting the graphics settings selects the default font again but leaves its scale alone;
    // resetFont is what brings the scale back to the engine's 2.
    EXPECT_EQ(g->defaultFont->fontScale, 7);
    g->resetFont();
    EXPECT_EQ(g->defaultFont->fontScale, 2);
    EXPECT_EQ(g->defaultFont->ID, -1);
    EXPECT_TRUE(g->defaultFont->isDefault);
}

TEST(GStatic, DrawingWithoutATargetIsAnError) {
    // This G has no graphics assigned, and the call must throw rather than quietly draw nothing.
    G g;
    EXPECT_THROW(g.fillRect(0, 0, 1, 1), rt::TextError);
}

}  // namespace
