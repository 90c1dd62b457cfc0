#pragma once

#include <string>
#include <utility>

#include "tindral/models/scene/PlacedShapesDef.h"

namespace tindral::models::scene {

// A solid terrain region a scene places, made of Box2D shapes in physics units.
class TerrainDef : public PlacedShapesDef {
public:
    TerrainDef(Shapes shapes, rt::Int ID, std::string name, rt::Float x, rt::Float y, rt::Int groupID = 0,
               rt::Int fillColor = 0)
        : PlacedShapesDef(std::move(shapes), ID, std::move(name), x, y), groupID(groupID), fillColor(fillColor) {}

    rt::Int groupID;
    // 0xRRGGBB.
    rt::Int fillColor;
};

}  // namespace tindral::models::scene
