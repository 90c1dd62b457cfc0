#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "tindral/models/Actor.h"

namespace tindral::physics {
struct B2FixtureDef;
}

namespace tindral::models {

// A static, solid piece of the scene made of Box2D shapes (physics units), with a fill colour.
class Terrain : public Actor {
public:
    RT_CLASS()

    using Shapes = std::vector<std::shared_ptr<b2Shape>>;

    // One fixture per shape. When the first shape is a polygon every shape must be one: otherwise nothing is
    // built and the error is "Invalid Cast".
    Terrain(const std::shared_ptr<Engine>& engine, rt::Float x, rt::Float y, const Shapes& shapes, rt::Int groupID,
            rt::Int fillColor = 0);
    explicit Terrain(rt::EmptyInit) : Actor(rt::EmptyInit{}) {}

    // Puts the terrain's centre at the actor's realX + cacheWidth / 2, realY + cacheHeight / 2.
    void follow(const std::shared_ptr<Actor>& actor) override;
    rt::Float getWidth() override { return regionWidth; }
    rt::Float getHeight() override { return regionHeight; }
    // Places the top-left corner.
    void setLocation(rt::Float x, rt::Float y) override;

    rt::Int getFillColor() const { return fillColor; }
    // One solid fixture of the new size (pixels) in place of all; the top-left corner stays.
    void setRegionSize(rt::Float w, rt::Float h);
    void setRegionDiameter(rt::Float d) { setRegionSize(d, d); }
    void resetSize() { setRegionSize(originalWidth, originalHeight); }

    bool isCircle = false;
    rt::Int fillColor = 0;
    std::shared_ptr<b2Shape> copy;
    rt::Float originalWidth = 0;
    rt::Float originalHeight = 0;
    rt::Float regionWidth = 0;
    rt::Float regionHeight = 0;

private:
    // The shapes themselves, once every shape of a polygon terrain is known to be a polygon.
    static const Shapes& validated(const Shapes& shapes);
    physics::B2FixtureDef solidFixture(std::shared_ptr<b2Shape> shape);
};

}  // namespace tindral::models
