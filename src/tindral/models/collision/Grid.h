#pragma once

#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "tindral/models/collision/Hitbox.h"

namespace tindral::models::collision {

// The simple-collision mask of a tile layer: solid and empty cells of one tile size, tested cell by cell. Rows
// are stored as far as cells were set, so a large, mostly empty grid costs little.
class Grid : public Hitbox {
public:
    RT_CLASS()

    static constexpr const char* CLASS_NAME = "com.tindral.models.collision.Grid";
    static constexpr const char* PIXELMASK_CLASS_NAME = "com.tindral.models.collision.Pixelmask";

    // "Illegal Grid, sizes cannot be 0." when a size is 0.
    Grid(rt::Float width, rt::Float height, rt::Float tileWidth, rt::Float tileHeight, rt::Int x = 0, rt::Int y = 0);

    bool checkTile(rt::Int column, rt::Int row) const;
    bool getTile(rt::Int column = 0, rt::Int row = 0) const;
    void setTile(rt::Int column = 0, rt::Int row = 0, bool solid = true);
    void clearTile(rt::Int column = 0, rt::Int row = 0);
    void setRect(rt::Int column = 0, rt::Int row = 0, rt::Int width = 1, rt::Int height = 1, bool solid = true);
    void clearRect(rt::Int column = 0, rt::Int row = 0, rt::Int width = 1, rt::Int height = 1);
    static void squareProjection(const platform::Point& axis, platform::Point& point);

    // The other box in scene pixels (the grid stands at the scene origin); a hit records the cell.
    bool collideHitbox(Mask& other) override;
    // The other parent's box relative to this parent; no bookkeeping.
    bool collideMask(Mask& other) override;
    // Not available on this platform: traced, never a hit.
    bool collidePixelmask(Mask& other);

    rt::Int get_tileWidth() const { return rt::Int(_tile.width); }
    rt::Int get_tileHeight() const { return rt::Int(_tile.height); }

    bool usePositions = false;
    rt::Int columns = 0;
    rt::Int rows = 0;
    std::vector<std::vector<bool>> data;
    platform::Rectangle _tile;
    platform::Rectangle _rect;
    platform::Point _point;
    platform::Point _point2;

private:
    // The first solid cell under the box (floored to cells and clamped to the grid), or false.
    bool scan(rt::Float left, rt::Float top, rt::Float width, rt::Float height, rt::Int& column, rt::Int& row) const;
    rt::Int cell(rt::Int v, rt::Float size) const;
};

}  // namespace tindral::models::collision
