#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

// What a sensor region and a terrain region a scene places have in common: where they stand, their Box2D shapes
// (physics units) with the first of them on its own, and who they are.
class PlacedShapesDef : public rt::Object {
public:
    using Shapes = std::vector<std::shared_ptr<b2Shape>>;

    PlacedShapesDef(Shapes shapes, rt::Int ID, std::string name, rt::Float x, rt::Float y)
        : x(x),
          y(y),
          shape(shapes.empty() ? nullptr : shapes.front()),
          shapes(std::move(shapes)),
          ID(ID),
          name(std::move(name)) {}

    rt::Float x;
    rt::Float y;
    // The first of shapes; null when there are none.
    std::shared_ptr<b2Shape> shape;
    Shapes shapes;
    rt::Int ID;
    std::string name;
};

}  // namespace tindral::models::scene
