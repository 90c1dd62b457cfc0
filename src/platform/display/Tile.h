#pragma once

#include <memory>

#include "platform/display/Tileset.h"
#include "platform/geom/Matrix.h"
#include "runtime/Object.h"

namespace platform {

// One placed rectangle of a tile set: turned and scaled about (originX, originY), then put at (x, y). A tile
// without a tile set of its own uses its tile map's. Plain fields; the tile map reads them when it is drawn.
class Tile : public rt::Object {
public:
    explicit Tile(int id = 0, double x = 0, double y = 0, double scaleX = 1, double scaleY = 1, double rotation = 0,
                  double originX = 0, double originY = 0)
        : id(id), x(x), y(y), scaleX(scaleX), scaleY(scaleY), rotation(rotation), originX(originX), originY(originY) {}

    int id;
    double x, y, scaleX, scaleY;
    double rotation;  // degrees
    double originX, originY;
    double alpha = 1;
    bool visible = true;
    std::shared_ptr<Tileset> tileset;

    // Tile coordinates to tile-map coordinates.
    Matrix matrix() const;
};

}  // namespace platform
