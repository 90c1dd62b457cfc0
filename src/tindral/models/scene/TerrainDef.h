#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

// A solid terrain region a scene places, made of Box2D shapes in physics units.
class TerrainDef : public rt::Object {
public:
    using Shapes = std::vector<std::shared_ptr<b2Shape>>;

    TerrainDef(Shapes shapes, rt::Int ID, std::string name, rt::Float x, rt::Float y, rt::Int groupID = 0,
               rt::Int fillColor = 0)
        : x(x),
          y(y),
          shape(shapes.empty() ? nullptr : shapes.front()),
          shapes(std::move(shapes)),
          ID(ID),
          name(std::move(name)),
          groupID(groupID),
          fillColor(fillColor) {}

    rt::Float x;
    rt::Float y;
    std::shared_ptr<b2Shape> shape;
    Shapes shapes;
    rt::Int ID;
    std::string name;
    rt::Int groupID;
    // 0xRRGGBB.
    rt::Int fillColor;
};

}  // namespace tindral::models::scene
