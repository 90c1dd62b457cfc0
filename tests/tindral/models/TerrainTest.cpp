/*
 * Terrain is built here from lists of physics shapes and checked for its size, its solid fixtures,
 * its resizing and its access by name. Shapes are given in physics units and sizes are read back
 * ten times as large. The tests with a body share the world that BareWorld provides through
 * Engine::engine; the table test reads only static class data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BareWorld.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Terrain.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2World.h"

namespace tindral::models {
namespace {

class Terrains : public tindral::test::BareWorld {
protected:
    // SetAsBox takes half extents, so box(1.6, 0.8) is 3.2 by 1.6 units and reads as 32 by 16.
    static std::shared_ptr<b2Shape> box(float hw, float hh, b2Vec2 centre = {0, 0}) {
        auto s = std::make_shared<b2PolygonShape>();
        s->SetAsBox(hw, hh, centre, 0);
        return s;
    }
    static std::shared_ptr<b2Shape> circle(float r) {
        auto s = std::make_shared<b2CircleShape>();
        s->m_radius = r;
        return s;
    }
};

// The size is that of the bounds around all shapes, gaps included. In the second case one box
// spans -1 to 1 and the other 2 to 4, so the width is 5 units, or 50, and not the 40 of the two
// added up. A circle of radius 0.5 has a diameter of 1 unit, or 10.
TEST_F(Terrains, SizeFromItsShapes) {
    struct Case {
        const char* name;
        Terrain::Shapes shapes;
        rt::Float width, height;
        bool isCircle;
        std::size_t fixtures;
    } cases[] = {
        {"one box", {box(1.6f, 0.8f)}, 32, 16, false, 1},
        {"two boxes, one fixture each", {box(1, 1), box(1, 1, {3, 0})}, 50, 20, false, 2},
        {"circle", {circle(0.5f)}, 10, 10, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = std::make_shared<Terrain>(Engine::engine, 100, 200, c.shapes, 1);
        EXPECT_DOUBLE_EQ(t->getWidth(), c.width);
        EXPECT_DOUBLE_EQ(t->getHeight(), c.height);
        EXPECT_EQ(t->isCircle, c.isCircle);
        EXPECT_TRUE(t->isTerrainRegion);
        EXPECT_FALSE(t->isRegion);
        EXPECT_EQ(t->getFillColor(), 0);
        ASSERT_TRUE(t->body);
        EXPECT_EQ(t->body->getFixtures().size(), c.fixtures);
        // Terrain has to block other bodies, so none of its fixtures may be a sensor.
        for (const auto& f : t->body->getFixtures()) EXPECT_FALSE((*f)->IsSensor());
    }
}

// A list that begins with a polygon must hold polygons throughout; the circle in second place
// makes the constructor throw. The body count is taken beforehand to show that the failed build
// leaves no body in the world.
TEST_F(Terrains, PolygonListWithAnotherShapeBuildsNothing) {
    const auto bodies = Engine::engine->world->bodyCount();
    try {
        Terrain t(Engine::engine, 0, 0, {box(1, 1), circle(1)}, 1);
        ADD_FAILURE() << "built";
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Invalid Cast");
    }
    EXPECT_EQ(Engine::engine->world->bodyCount(), bodies);
}

TEST_F(Terrains, ResizedTerrainStaysSolidWithItsProperties) {
    auto round = std::make_shared<Terrain>(Engine::engine, 0, 0, Terrain::Shapes{circle(0.5f)}, 4, 0x336699);
    // The diameter goes from 10 to 20. Afterwards there must still be exactly one fixture, solid
    // and with its friction and group 4, as a resize that lost these would change how the terrain
    // collides.
    round->setRegionDiameter(20);
    EXPECT_DOUBLE_EQ(round->getWidth(), 20);
    EXPECT_DOUBLE_EQ(round->getHeight(), 20);
    ASSERT_EQ(round->body->getFixtures().size(), 1u);
    const auto& f = *round->body->getFixtures().front();
    EXPECT_FALSE(f->IsSensor());
    EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f);
    EXPECT_EQ(f.groupID, 4);
    round->resetSize();
    EXPECT_DOUBLE_EQ(round->getWidth(), 10);
    EXPECT_EQ(round->getFillColor(), 0x336699);
}

TEST_F(Terrains, LocationIsTheTopLeftCorner) {
    auto t = std::make_shared<Terrain>(Engine::engine, 100, 200, Terrain::Shapes{box(1.6f, 0.8f)}, 1);
    // The terrain was built at 100, 200 and its box is centred on the shape's origin, 16 and 8
    // from its edges; even so, the position set here must read back unchanged.
    t->setLocation(0, 0);
    EXPECT_DOUBLE_EQ(t->getX(true), 0);
    EXPECT_DOUBLE_EQ(t->getY(true), 0);
}

TEST(TerrainTable, OwnMembersInDeclarationOrderBeforeTheActors) {
    std::vector<std::string> fields = {"isCircle",       "fillColor",   "copy",        "originalWidth",
                                       "originalHeight", "regionWidth", "regionHeight"};
    // The inherited names come from Actor itself, so a new Actor field does not break this test,
    // while a new or moved Terrain field does.
    const auto actorFields = Actor::staticClass().listFields();
    fields.insert(fields.end(), actorFields.begin(), actorFields.end());
    EXPECT_EQ(Terrain::staticClass().listFields(), fields);
    const auto methods = Terrain::staticClass().listMethods();
    ASSERT_GE(methods.size(), 4u);
    // Only the first four methods are compared; what follows them is left open.
    EXPECT_EQ((std::vector<std::string>(methods.begin(), methods.begin() + 4)),
              (std::vector<std::string>{"getFillColor", "setRegionSize", "setRegionDiameter", "resetSize"}));
}

// The first shape is not a runtime value: by name it reads as null and a write leaves it; the sizes and the
// overridden size reads work by name.
TEST_F(Terrains, MembersByName) {
    auto t = std::make_shared<Terrain>(Engine::engine, 100, 200, Terrain::Shapes{circle(0.5f)}, 1);
    const rt::Dynamic self(t);
    ASSERT_TRUE(t->copy);
    EXPECT_TRUE(rt::reflect::hasField(self, "copy"));
    EXPECT_TRUE(rt::reflect::field(self, "copy").isNull());
    EXPECT_FALSE(rt::reflect::setField(self, "copy", rt::Dynamic()));
    EXPECT_TRUE(t->copy);
    // The resize by name reaches the real object: getWidth gives the new 20, while originalWidth
    // keeps the 10 it was built with.
    rt::reflect::callMethod(self, "setRegionDiameter", std::vector<rt::Dynamic>{rt::Dynamic(20)});
    EXPECT_EQ(rt::reflect::callMethod(self, "getWidth", {}), rt::Dynamic(20));
    EXPECT_EQ(rt::reflect::field(self, "originalWidth"), rt::Dynamic(10));
}

}  // namespace
}  // namespace tindral::models
