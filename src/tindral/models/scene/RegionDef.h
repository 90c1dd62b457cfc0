#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

// A sensor region a scene places: with physics its Box2D shapes (physics units, polygons already convex), without
// physics its bounds.
class RegionDef : public rt::Object {
public:
    using Shapes = std::vector<std::shared_ptr<b2Shape>>;

    RegionDef(Shapes shapes, rt::Int ID, std::string name, rt::Float x, rt::Float y, rt::Int shapeID = 0,
              std::shared_ptr<platform::Rectangle> simpleBounds = nullptr)
        : x(x),
          y(y),
          shape(shapes.empty() ? nullptr : shapes.front()),
          shapes(std::move(shapes)),
          ID(ID),
          name(std::move(name)),
          shapeID(shapeID),
          simpleBounds(std::move(simpleBounds)) {}

    // The top-left corner, scene pixels.
    rt::Float x;
    rt::Float y;
    std::shared_ptr<b2Shape> shape;
    Shapes shapes;
    rt::Int ID;
    std::string name;
    rt::Int shapeID;
    std::shared_ptr<platform::Rectangle> simpleBounds;
};

}  // namespace tindral::models::scene
