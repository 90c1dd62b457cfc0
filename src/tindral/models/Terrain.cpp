/*
 * Turns a list of Box2D shapes into one still, solid body and keeps its pixel size in step with
 * its fixtures. The list is checked before the actor base is built; the base takes the first
 * shape, and the constructor adds the rest and measures them together. A later resize swaps all
 * fixtures for a single box or circle. Box2D works in physics units and the size fields in pixels,
 * so sizes are converted through Engine on the way in and out.
 */
#include "tindral/models/Terrain.h"

#include <cmath>

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/models/StillShapes.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2FixtureDef.h"

namespace tindral::models {

namespace {

// An empty list gives null, so the base gets no shape and the constructor leaves early.
std::shared_ptr<b2Shape> firstShape(const Terrain::Shapes& shapes) {
    return shapes.empty() ? nullptr : shapes.front();
}

}  // namespace

// Called among the base's arguments, so a bad list throws before any part of the actor exists. A
// null later in a polygon list throws too. A list led by a circle or by null passes without a look
// at the rest.
const Terrain::Shapes& Terrain::validated(const Shapes& shapes) {
    if (!shapes.empty() && shapes.front() && shapes.front()->GetType() == b2Shape::e_polygon) {
        for (const auto& shape : shapes) {
            if (!shape || shape->GetType() != b2Shape::e_polygon) throw rt::TextError{"Invalid Cast"};
        }
    }
    return shapes;
}

Terrain::Terrain(const std::shared_ptr<Engine>& engine, rt::Float x, rt::Float y, const Shapes& shapes, rt::Int groupID,
                 rt::Int fillColor)
    : Actor(Kind::Terrain, engine, -1, groupID, x, y, -1, 32, 32, nullptr, nullptr, nullptr, nullptr, false, true,
            false, false, ShapeArg{firstShape(validated(shapes))}, true, false, 0),
      fillColor(fillColor),
      copy(firstShape(shapes)) {
    alwaysSimulate = true;
    isRegion = false;
    isTerrainRegion = true;
    if (body) StillShapes::settle(*body);
    // With no first shape there is nothing to measure: the original and region sizes stay 0.
    if (!copy) return;
    if (copy->GetType() == b2Shape::e_polygon) {
        isCircle = false;
        // Starts as the first shape's box and grows by each further one. Shapes spanning x -1 to 1
        // and 0 to 3 give -1 to 3, a width of 4 units.
        b2AABB box = StillShapes::boxOf(*copy);
        // The actor's construction made the first shape's fixture (solid, friction 1, density 0.1, the
        // terrain's group); the others join it, so no shape is on the body twice.
        for (std::size_t k = 1; k < shapes.size(); ++k) {
            if (body) body->createFixture(solidFixture(shapes[k]));
            box.Combine(StillShapes::boxOf(*shapes[k]));
        }
        const rt::Float w = Engine::toPixelUnits(box.upperBound.x - box.lowerBound.x);
        const rt::Float h = Engine::toPixelUnits(box.upperBound.y - box.lowerBound.y);
        // Rounds to the nearest whole pixel: 63.6 becomes 64 and 63.4 becomes 63. Box2D adds a
        // polygon's thin skin to its box, so the raw width is slightly more than its corners span.
        originalWidth = regionWidth = cacheWidth = rt::toInt(std::floor(w + 0.5));
        originalHeight = regionHeight = cacheHeight = rt::toInt(std::floor(h + 0.5));
    } else if (copy->GetType() == b2Shape::e_circle) {
        // Only the first circle counts; further shapes add neither fixtures nor size. The diameter
        // is not rounded.
        isCircle = true;
        const rt::Float d = Engine::toPixelUnits(2 * static_cast<rt::Float>(copy->m_radius));
        originalWidth = regionWidth = originalHeight = regionHeight = cacheWidth = cacheHeight = d;
    }
}

// Shared by the constructor and setRegionSize, so a resized terrain collides as the built one did.
// The definition carries a plain pointer to this terrain.
physics::B2FixtureDef Terrain::solidFixture(std::shared_ptr<b2Shape> shape) {
    physics::B2FixtureDef def;
    def.setShape(std::move(shape));
    def.actor = this;
    def.friction = 1.0f;
    def.restitution = 0;
    def.density = 0.1f;
    def.isSensor = false;
    def.groupID = groupID;
    return def;
}

void Terrain::follow(const std::shared_ptr<Actor>& actor) {
    StillShapes::follow(*this, actor.get());
}

void Terrain::setLocation(rt::Float x, rt::Float y) {
    // setX and setY take the centre, hence the half size: x 100 with width 64 puts the centre at
    // 132.
    setX(x + regionWidth / 2);
    setY(y + regionHeight / 2);
}

void Terrain::setRegionSize(rt::Float width, rt::Float height) {
    // Read before the resize overwrites them; the last line needs the difference.
    const rt::Float oldWidth = regionWidth, oldHeight = regionHeight;
    const rt::Float w = Engine::toPhysicalUnits(width), h = Engine::toPhysicalUnits(height);
    auto shape = StillShapes::sized(isCircle, w, h);
    // The new shape is made before the old fixtures go, so a size that sized() refuses leaves the
    // body and the sizes as they were.
    if (body && body->get()->GetFixtureList() && shape) {
        body->destroyFixtures();
        // Still solid terrain, with the properties it was built with.
        body->createFixture(solidFixture(shape));
        // The size is also the actor's box, which placement and the corner reads use.
        regionWidth = cacheWidth = Engine::toPixelUnits(w);
        // A circle takes its diameter from the width; the height passed in is ignored.
        regionHeight = cacheHeight = Engine::toPixelUnits(isCircle ? w : h);
        boxChanged();
    }
    // The corner is now read with the new size, so half the growth is added back. Going from 64 to
    // 100 wide with the centre at 132, the corner reads 82, plus 18 is 100, the old left edge.
    // After a refused size the difference is 0.
    setLocation(getX(true) + (regionWidth - oldWidth) / 2, getY(true) + (regionHeight - oldHeight) / 2);
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Terrain)
    RT_PARENT(tindral::models::Actor);
    RT_FIELD(isCircle);
    RT_FIELD(fillColor);
    // A Box2D shape is not a runtime value: by name it reads as null and cannot be written.
    RT_FIELD(copy);
    RT_FIELD(originalWidth);
    RT_FIELD(originalHeight);
    RT_FIELD(regionWidth);
    RT_FIELD(regionHeight);
    RT_METHOD(getFillColor);
    RT_METHOD(setRegionSize);
    RT_METHOD(setRegionDiameter);
    RT_METHOD(resetSize);
RT_CLASS_END()
