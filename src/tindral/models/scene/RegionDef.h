#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/geom/Rectangle.h"
#include "tindral/models/scene/PlacedShapesDef.h"

namespace tindral::models::scene {

// A sensor region a scene places: with physics its Box2D shapes (physics units, polygons already convex), without
// physics its bounds. Its x and y are the top-left corner, scene pixels.
class RegionDef : public PlacedShapesDef {
public:
    RegionDef(Shapes shapes, rt::Int ID, std::string name, rt::Float x, rt::Float y, rt::Int shapeID = 0,
              std::shared_ptr<platform::Rectangle> simpleBounds = nullptr)
        : PlacedShapesDef(std::move(shapes), ID, std::move(name), x, y),
          shapeID(shapeID),
          simpleBounds(std::move(simpleBounds)) {}

    rt::Int shapeID;
    std::shared_ptr<platform::Rectangle> simpleBounds;
};

}  // namespace tindral::models::scene
