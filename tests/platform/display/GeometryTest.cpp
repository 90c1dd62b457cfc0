/*
 * Checks the geometry and display classes with small figures that can be worked out by hand: the
 * order in which matrix steps combine, rectangle and colour arithmetic, blend mode lookup, and
 * measuring and hit testing of drawn content. Each test builds the objects it changes, so the
 * tests do not depend on one another. Inside a test the order does matter, since later
 * expectations rest on the state that earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/BlendMode.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

using namespace platform;

TEST(Geometry, MatrixOperationsApplyAfterTheExistingTransform) {
    Matrix m;
    m.translate(10, 0);
    // The move comes first, so (1, 0) goes to (11, 0) and then turns to (0, 11); the other order
    // would give (10, 1).
    m.rotate(M_PI / 2);
    Point p = m.transformPoint({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 11, 1e-12);
    m.scale(2, 3);
    Matrix inv = m.inverted();
    Point q = inv.transformPoint(m.transformPoint({3, -4}));
    EXPECT_NEAR(q.x, 3, 1e-12);
    EXPECT_NEAR(q.y, -4, 1e-12);
    // The determinant is 0, so dividing by it would give infinities or NaN; the translation has to
    // stay finite.
    Matrix singular(0, 0, 0, 0, 5, 6);
    singular.invert();
    EXPECT_TRUE(std::isfinite(singular.tx));
    Matrix box;
    // Gradients span 1638.4 units, so this width gives a scale of exactly 1, and the centre lies
    // half of it, 819.2, beyond x = 10.
    box.createGradientBox(1638.4, 100, 0, 10, 20);
    EXPECT_DOUBLE_EQ(box.a, 1);
    EXPECT_DOUBLE_EQ(box.tx, 10 + 819.2);
    // This matrix maps (x, y) to (-y, x). The corner (4, 2) lands on (-2, 4), so the result has to
    // be rebuilt from the extremes to keep its width and height positive.
    Rectangle r = Matrix(0, 1, -1, 0, 0, 0).transformRect({0, 0, 4, 2});
    EXPECT_EQ(r, Rectangle(-2, 0, 2, 4));
}

TEST(Geometry, RectanglesAndColorTransforms) {
    Rectangle a(0, 0, 10, 10), b(5, 5, 10, 10);
    EXPECT_EQ(a.intersection(b), Rectangle(5, 5, 5, 5));
    EXPECT_TRUE(a.intersection({20, 20, 1, 1}).isEmpty());
    EXPECT_EQ(a.unionWith(b), Rectangle(0, 0, 15, 15));
    EXPECT_EQ(a.unionWith({}), a);
    EXPECT_TRUE(Rectangle(0, 0, -1, 5).isEmpty());
    ColorTransform t(0.5, 1, 1, 1, 10, 0, 0, 0);
    // The argument applies after t: (0.5 r + 10) * 2 + 1 = r + 21, so red 0x10 becomes 16 + 21 =
    // 37, which is 0x25.
    t.concat(ColorTransform(2, 1, 1, 1, 1, 0, 0, 0));
    EXPECT_DOUBLE_EQ(t.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(t.redOffset, 21);
    EXPECT_EQ(t.transform(0xFF100000), 0xFF250000u);
    ColorTransform tint;
    tint.setColor(0x123456);
    EXPECT_EQ(tint.color(), 0x123456u);
    // The tint replaces red, green and blue whatever they were, while the alpha of 0x80 passes
    // through.
    EXPECT_EQ(tint.transform(0x80FFFFFF), 0x80123456u);
}

TEST(Geometry, BlendModeNames) {
    EXPECT_EQ(BLEND_MODE_NAMES.value("subtract"), BlendMode::SUBTRACT);
    EXPECT_EQ(BLEND_MODE_NAMES.value("normal"), BlendMode::NORMAL);
    EXPECT_EQ(BLEND_MODE_NAMES.value("Normal"), std::nullopt);
    EXPECT_EQ(BLEND_MODE_NAMES.value(""), std::nullopt);
    EXPECT_EQ(BLEND_MODE_NAMES.name(BlendMode::HARDLIGHT), "hardlight");
    EXPECT_EQ(static_cast<int>(BlendMode::NORMAL), 10);
    // Every mode has exactly one name, which reads back as that mode.
    for (int i = 0; i <= 14; ++i) {
        auto name = BLEND_MODE_NAMES.name(static_cast<BlendMode>(i));
        ASSERT_TRUE(name) << i;
        EXPECT_EQ(BLEND_MODE_NAMES.value(*name), static_cast<BlendMode>(i)) << *name;
    }
    // The loop found fifteen distinct names, so this size rules out a further alias.
    EXPECT_EQ(BLEND_MODE_NAMES.size(), 15u);
}

TEST(Geometry, DisplayObjectTransformProperties) {
    auto s = std::make_shared<Sprite>();
    s->graphics()->beginFill(0);
    s->graphics()->drawRect(0, 0, 10, 20);
    s->setRotation(270);
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    // Back to 0 before measuring: at -90 degrees the drawn height of 20 would lie along x, and a
    // width of 30 would not mean a scale of 3.
    s->setRotation(0);
    s->setWidth(30);
    EXPECT_DOUBLE_EQ(s->scaleX(), 3);
    EXPECT_DOUBLE_EQ(s->width(), 30);
    EXPECT_DOUBLE_EQ(s->height(), 20);
    Matrix m;
    m.scale(2, -1);
    m.rotate(M_PI / 6);
    m.translate(5, 6);
    s->transform().setMatrix(m);
    // The matrix has to read back equal, although it is also split into position and scale. For a
    // mirrored matrix the sign of scaleY is left open, hence the absolute value below.
    EXPECT_EQ(s->transform().matrix(), m);
    EXPECT_DOUBLE_EQ(s->x(), 5);
    EXPECT_NEAR(s->scaleX(), 2, 1e-12);
    EXPECT_NEAR(std::abs(s->scaleY()), 1, 1e-12);
    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50);  // nothing to measure
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
    // A tile map's width is its clipping size.
    Tilemap map(100, 50);
    map.setWidth(40);
    EXPECT_EQ(map.mapWidth(), 40);
    EXPECT_DOUBLE_EQ(map.scaleX(), 1);
}

TEST(Geometry, GraphicsRecordsCommandsAndMeasures) {
    Graphics g;
    g.lineStyle(4, 0xFF0000);
    g.beginFill(0x00FF00, 0.5);
    g.drawRect(10, 10, 20, 10);
    g.endFill();
    g.lineStyle();
    g.drawCircle(0, 0, 0);  // radius 0: nothing
    // Six calls give six commands, so the empty circle is recorded too; it must still not stretch
    // the bounds to the origin.
    ASSERT_EQ(g.commands().size(), 6u);
    EXPECT_EQ(g.commands()[2].op, Graphics::Op::DrawRect);
    EXPECT_EQ(g.commands()[2].width, 20);
    EXPECT_EQ(g.bounds(), Rectangle(8, 8, 24, 14));  // the line's half width included
    EXPECT_TRUE(g.hitTest(20, 15));
    // The left edge is at x = 10 and the line reaches 2 to each side, so 9 hits; on the right it
    // ends at 32.
    EXPECT_TRUE(g.hitTest(9, 15));  // on the line
    EXPECT_FALSE(g.hitTest(40, 15));
    // Even-odd: a figure inside another in the same fill is a hole.
    Graphics h;
    h.beginFill(0);
    h.drawRect(0, 0, 10, 10);
    h.drawRect(2, 2, 6, 6);
    h.endFill();
    EXPECT_TRUE(h.hitTest(1, 1));
    EXPECT_FALSE(h.hitTest(5, 5));
    // Lines outside any fill only stroke; with lines off they leave nothing to hit.
    Graphics k;
    k.drawRect(0, 0, 10, 10);
    EXPECT_FALSE(k.hitTest(5, 5));
    EXPECT_TRUE(k.bounds().isEmpty());
    k.clear();
    EXPECT_TRUE(k.empty());
    // Bad numbers are ignored rather than drawn.
    Graphics n;
    n.beginFill(0);
    n.drawRect(NAN, 0, 10, 10);
    n.lineTo(INFINITY, 5);
    EXPECT_TRUE(n.bounds().isEmpty());
}

TEST(Geometry, TilemapTileList) {
    auto set = std::make_shared<Tileset>(std::make_shared<BitmapData>(32, 16));
    EXPECT_EQ(set->addRect({0, 0, 16, 16}), 0);
    EXPECT_EQ(set->addRect({16, 0, 16, 16}), 1);
    EXPECT_EQ(set->getRectID(16, 0, 16, 16), 1);
    EXPECT_FALSE(set->getRect(2));
    Tilemap map(64, 64, set);
    auto t0 = map.addTile(std::make_shared<Tile>(0));
    auto t1 = map.addTile(std::make_shared<Tile>(1, 16));
    // Inserting at index 0 pushes t0 to 1 and t1 to 2, which leaves index 3 just past the end.
    auto t2 = map.addTileAt(std::make_shared<Tile>(1, 32), 0);
    EXPECT_EQ(map.getTileIndex(t2), 0);
    EXPECT_EQ(map.getTileAt(3), nullptr);
    map.addTile(nullptr);
    EXPECT_EQ(map.numTiles(), 3);
    // Tile t1 covers x from 16 to 32, so (20, 5) hits it; (60, 60) is inside the map but on no
    // tile.
    EXPECT_TRUE(map.hitTestContent(20, 5, true));
    EXPECT_FALSE(map.hitTestContent(60, 60, true));
    map.removeTile(t0);
    map.removeTiles();
    EXPECT_EQ(map.numTiles(), 0);
    // A reversed range on an empty map has to be tolerated.
    map.removeTiles(5, 2);
}
