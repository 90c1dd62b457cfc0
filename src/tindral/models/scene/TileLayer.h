#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/graphics/EngineScaleUpdateListener.h"

namespace tindral::models {
class Actor;
class Scene;
}  // namespace tindral::models
namespace tindral::models::collision {
class Grid;
}

namespace tindral::models::scene {

class Tile;

// The tile grid of one interactive layer: the tile of each cell, the autotile variant each cell shows, the solid
// cells of its collision grid, and the drawing of the visible cells through one tile map per source sheet.
class TileLayer : public platform::Sprite, public graphics::EngineScaleUpdateListener {
public:
    RT_CLASS()

    using TilePtr = std::shared_ptr<Tile>;

    static constexpr rt::Int TILESET_CACHE_MULTIPLIER = 1000000;
    // Grids larger than this many cells are refused before anything is allocated.
    static constexpr std::int64_t MAX_CELLS = 1 << 20;

    // The source rectangle of each tile drawn so far, keyed by tileset ID × 1000000 + tile ID (64-bit, so that
    // large tileset IDs cannot wrap onto each other).
    static std::unordered_map<std::int64_t, platform::Rectangle>& cacheSource();
    // The neighbour offset (column, row) of each autotile flag.
    static const std::unordered_map<rt::Int, platform::Point>& autotileFlagPointMap();
    static std::int64_t cacheKey(rt::Int tilesetID, rt::Int tileID);

    // Throws a text error for a negative size or one over MAX_CELLS.
    TileLayer(rt::Int layerID, const std::shared_ptr<Scene>& scene, rt::Int numCols, rt::Int numRows);

    // Empties every tile map, sets noTiles and rebuilds the cells empty.
    void clear();
    // Null outside the grid.
    TilePtr getTileAt(rt::Int row, rt::Int col) const;
    // Outside the grid nothing happens. The neighbours' variants are recomputed only when the old or the new tile
    // is an autotile (and updateAutotiles is true).
    void setTileAt(rt::Int row, rt::Int col, const TilePtr& tile, bool updateAutotiles = true);
    void updateAutotile(rt::Int row, rt::Int col);
    void updateAutotilesNear(rt::Int row, rt::Int col);
    rt::Int getAutotileAt(rt::Int row, rt::Int col) const;
    void setAutotileAt(rt::Int row, rt::Int col, rt::Int value);
    // The tile map of this layer for that sheet, made on first use above the ones made before.
    std::shared_ptr<platform::Tilemap> getTilemap(const std::shared_ptr<platform::Tileset>& tileset);
    // Refills the tile maps with the cells visible from the layer's scroll (viewX, viewY) in screen pixels.
    void draw(rt::Int viewX, rt::Int viewY);
    // Adds the collision grid to the engine as its tile-collision actor, when the layer has one.
    void mountGrid();
    // The tile maps take the scene's size at the new engine scale; the engine walks its display tree for this when
    // the scale changes, and the next draw places the tiles at that scale.
    void updateScale() override;
    void setPosition(rt::Float, rt::Float) {}
    static void resetStatics();

    // The collision grid of the scene's size, made by the scene's tile file reader (none for a scene without
    // area). The cell operations do nothing, or read clear, without a grid.
    void makeGrid();
    bool hasGrid() const { return grid != nullptr; }
    void setSolid(rt::Int col, rt::Int row, bool solid = true);
    bool isSolid(rt::Int col, rt::Int row) const;

    // The game model's collision polygon of that ID fitted to this layer's tiles (the shapes are made for 32-pixel
    // tiles), in physics units; null when there is none or Box2D could not take the result.
    std::shared_ptr<b2PolygonShape> collisionShape(rt::Int collisionID) const;

    rt::Int layerID = 0;
    std::shared_ptr<collision::Grid> grid;
    // Observer: the scene owns its layers.
    std::weak_ptr<Scene> scene;
    rt::Int numRows = 0;
    rt::Int numCols = 0;
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    bool noTiles = true;

private:
    bool inGrid(rt::Int row, rt::Int col) const { return row >= 0 && col >= 0 && row < numRows && col < numCols; }
    std::size_t cell(rt::Int row, rt::Int col) const { return std::size_t(row) * std::size_t(numCols) + col; }

    std::vector<TilePtr> rows;
    std::vector<rt::Int> autotileData;
    // Framework tileset → its tile map, in creation order.
    std::vector<std::pair<std::shared_ptr<platform::Tileset>, std::shared_ptr<platform::Tilemap>>> tilemaps;
    // The tile-collision actor (an observer: the terrain group holds it).
    std::weak_ptr<Actor> gridActor_;
};

}  // namespace tindral::models::scene
