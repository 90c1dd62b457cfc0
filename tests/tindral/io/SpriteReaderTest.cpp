/*
 * Reads sprites from a generated game and checks the two forms their shapes take. Four-point
 * polygons become pixel hitboxes in simpleShapes, and shapes become Box2D fixture definitions in
 * physicsShapes, both keyed by shape id. The shape tests build a one-animation sprite through
 * read, while the last test uses the sample game to check whole sprites and their links.
 */
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::test {
namespace {

using models::actor::Animation;
using models::actor::Sprite;
namespace m = kit::mbs;

class SpriteShapes : public EngineTest {
protected:
    // Wraps the shapes in animation 0 of sprite 1 with a 32 by 32 frame, opens that game and looks
    // the sprite up. A sprite that was not read gives null, so callers assert the result before
    // using it.
    std::shared_ptr<Animation> read(std::vector<m::AnimShape> shapes) {
        m::Animation a{.id = 0, .name = "Shaped", .width = 32, .height = 32};
        a.shapes = std::move(shapes);
        kit::GameKit game;
        game.sprite(1, "Hero", {a});
        open(std::move(game));
        auto sprite = resource<Sprite>(1);
        return sprite ? sprite->animations->get(0) : nullptr;
    }
};

TEST_F(SpriteShapes, HitboxesOfFourPointPolygons) {
    auto a = read({
        {.shape = m::Shape::polygon({{2, 3}, {10, 3}, {10, 9}, {2, 9}}), .id = 1, .groupID = 5},
        {.shape = m::Shape::polygon({{10, 9}, {2, 9}, {2, 3}, {10, 3}}), .id = 2, .sensor = true},
        {.shape = m::Shape::polygon({{-4, -2}, {-1, -2}, {-1, 6}, {-4, 6}}), .id = 3},
        {.shape = m::Shape::circle(5), .id = 4},
        {.shape = m::Shape::polygon({{0, 0}, {4, 0}, {0, 4}}), .id = 5},
    });
    ASSERT_TRUE(a);
    const auto& boxes = *a->simpleShapes;
    // Five shapes go in, but the circle and the triangle leave no hitbox.
    EXPECT_EQ(boxes.count(), 3);
    struct Case {
        rt::Int id, x, y, width, height, groupID;
        bool solid;
    };
    // Placed at the box's own corner, whichever point the list starts with; left of the origin too.
    const Case cases[] = {{1, 2, 3, 8, 6, 5, true}, {2, 2, 3, 8, 6, 3, false}, {3, -4, -2, 3, 8, 3, true}};
    // Shape 2 starts at its far corner (10, 9), yet its box begins at the smallest coordinates, 2
    // and 3, and measures 10 - 2 = 8 by 9 - 3 = 6. Solid is the opposite of the sensor flag, and
    // the shapes written without a group come back in group 3.
    for (const Case& c : cases) {
        auto h = boxes.get(c.id);
        ASSERT_TRUE(h) << c.id;
        EXPECT_EQ(h->get_x(), c.x) << c.id;
        EXPECT_EQ(h->get_y(), c.y) << c.id;
        EXPECT_EQ(h->get_width(), c.width) << c.id;
        EXPECT_EQ(h->get_height(), c.height) << c.id;
        EXPECT_EQ(h->groupID, c.groupID) << c.id;
        EXPECT_EQ(h->solid, c.solid) << c.id;
    }
}

TEST_F(SpriteShapes, FixturesCentredOnTheFrame) {
    std::vector<m::Point> nine;
    // Nine points around (16, 16), the middle of the frame, which is one more than a Box2D polygon
    // takes by default.
    for (int i = 0; i < 9; ++i) nine.push_back({16 + 10 * std::cos(i * 0.7), 16 + 10 * std::sin(i * 0.7)});
    rt::TraceCapture trace;
    auto a = read({
        {.shape = m::Shape::circle(5), .id = 1, .groupID = 4, .density = 2, .friction = 0.5, .restitution = 0.25},
        {.shape = m::Shape::box(32, 32), .id = 2, .groupID = -1000, .sensor = true},
        {.shape = m::Shape::polygon(nine), .id = 3},
    });
    ASSERT_TRUE(a);
    const auto& fixtures = *a->physicsShapes;
    // The unusable polygon is counted too: its entry stays, only the shape in it is null.
    EXPECT_EQ(fixtures.count(), 3);

    auto circle = fixtures.get(1);
    ASSERT_TRUE(circle && circle->shape);
    ASSERT_EQ(circle->shape->GetType(), b2Shape::e_circle);
    // The circle's box starts at pixel 0, so its centre is 5 - 16 = -11 pixels from the middle of
    // the frame, or -1.1 units.
    EXPECT_FLOAT_EQ(static_cast<const b2CircleShape*>(circle->shape)->m_p.x, -1.1f);
    EXPECT_FLOAT_EQ(circle->density, 2);
    EXPECT_FLOAT_EQ(circle->friction, 0.5f);
    EXPECT_FLOAT_EQ(circle->restitution, 0.25f);
    EXPECT_EQ(circle->groupID, 4);
    EXPECT_FALSE(circle->isSensor);

    auto box = fixtures.get(2);
    ASSERT_TRUE(box && box->shape);
    const auto* poly = static_cast<const b2PolygonShape*>(box->shape);
    EXPECT_EQ(poly->m_count, 4);
    EXPECT_TRUE(box->isSensor);
    // A negative group number is carried over unchanged.
    EXPECT_EQ(box->groupID, -1000);
    // A 32-pixel box on a 32-pixel frame reaches 16 pixels, or 1.6 units, to each side of the
    // origin.
    for (int i = 0; i < poly->m_count; ++i) EXPECT_FLOAT_EQ(std::abs(poly->m_vertices[i].x), 1.6f);

    // Nine points: Box2D cannot take the polygon, so the fixture has no shape.
    auto unusable = fixtures.get(3);
    ASSERT_TRUE(unusable);
    EXPECT_EQ(unusable->shape, nullptr);
    EXPECT_FALSE(trace.lines().empty());
}

TEST_F(SpriteShapes, SampleSpritesReadWhole) {
    open(kit::GameKit::sample());
    auto ship = resource<Sprite>(1);
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->name, "Ship");
    EXPECT_EQ(ship->animations->count(), 2);
    auto fly = ship->animations->get(1);
    ASSERT_TRUE(fly);
    EXPECT_EQ(fly->animName, "Fly");
    EXPECT_TRUE(fly->sync);
    EXPECT_EQ(fly->frameCount, 3);
    EXPECT_EQ(fly->frameWidth, 16);
    // The animation links back to the very sprite object that holds it, not to an equal one.
    EXPECT_EQ(fly->getParent(), ship);
    EXPECT_TRUE(fly->graphicsLoaded);  // atlas 0 is loaded in every scene
    EXPECT_EQ(ship->get_height(), 16);
    // A second lookup gives the same objects.
    EXPECT_EQ(resource<Sprite>(1), ship);
}

}  // namespace
}  // namespace tindral::test
