/*
 * Holds a scene layer's tiles in a row-by-column array and fills tilemaps with those in view.
 * setTileAt stores a tile and picks the variants of autotiles around it; draw then turns cells
 * into tilemap entries, one tilemap per platform tileset. Collision is kept apart in a grid:
 * makeGrid creates it, setSolid marks its cells and mountGrid puts it into the engine as an
 * invisible actor, so makeGrid must come before the other two. Changing tiles does not change the
 * grid, nor the reverse.
 */
#include "tindral/models/scene/TileLayer.h"

#include <algorithm>

#include "platform/display/Tile.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/collision/Grid.h"
#include "tindral/models/scene/Autotile.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/Tileset.h"
#include "tindral/physics/PolygonCheck.h"
#include "tindral/utils/Utils.h"

namespace tindral::models::scene {

namespace {
// Tile collision shapes are made for 32-pixel tiles.
constexpr rt::Float SHAPE_TILE_FACTOR = 0.03125;
}  // namespace

// Shared by all tile layers and measured in scaled pixels, so entries made at one scale do not fit
// another until resetStatics empties the map.
std::unordered_map<std::int64_t, platform::Rectangle>& TileLayer::cacheSource() {
    static std::unordered_map<std::int64_t, platform::Rectangle> cache;
    return cache;
}

// Offsets are (column, row) steps with rows growing downwards, so the top-left corner is (-1, -1).
const std::unordered_map<rt::Int, platform::Point>& TileLayer::autotileFlagPointMap() {
    static const std::unordered_map<rt::Int, platform::Point> map = {
        {Autotile::CORNER_TL, {-1, -1}}, {Autotile::CORNER_TR, {1, -1}}, {Autotile::CORNER_BR, {1, 1}},
        {Autotile::CORNER_BL, {-1, 1}},  {Autotile::SIDE_L, {-1, 0}},    {Autotile::SIDE_T, {0, -1}},
        {Autotile::SIDE_R, {1, 0}},      {Autotile::SIDE_B, {0, 1}},
    };
    return map;
}

// Widening before multiplying avoids 32-bit overflow. Keys of different tilesets stay apart as
// long as tile IDs are below the multiplier.
std::int64_t TileLayer::cacheKey(rt::Int tilesetID, rt::Int tileID) {
    return std::int64_t(tilesetID) * TILESET_CACHE_MULTIPLIER + tileID;
}

void TileLayer::resetStatics() { cacheSource().clear(); }

TileLayer::TileLayer(rt::Int layerID, const std::shared_ptr<Scene>& owner, rt::Int numCols, rt::Int numRows)
    : layerID(layerID), scene(owner), numRows(numRows), numCols(numCols) {
    // The product is taken in 64 bits so that large sizes cannot wrap past the limit. This has to
    // precede clear, which allocates the cells.
    if (numCols < 0 || numRows < 0 || std::int64_t(numCols) * numRows > MAX_CELLS) {
        throw rt::TextError("Tile layer " + rt::intToString(layerID) + " of " + rt::intToString(numCols) + " x " +
                            rt::intToString(numRows) + " cells is too large.");
    }
    if (owner) {
        tileWidth = owner->tileWidth;
        tileHeight = owner->tileHeight;
    }
    clear();
}

void TileLayer::clear() {
    // The records other actors' hits leave on the tile-collision actor name it, and nothing else empties them.
    if (auto actor = gridActor_.lock(); actor && actor->simpleCollisions) actor->simpleCollisions->clear();
    // The tilemaps must be emptied here: once noTiles is set, draw returns before its own removal
    // and the old tiles would stay visible. The tilemaps themselves are kept for reuse.
    for (auto& [set, map] : tilemaps) map->removeTiles();
    noTiles = true;
    rows.assign(std::size_t(numRows) * std::size_t(numCols), nullptr);
    autotileData.assign(rows.size(), 0);
}

TileLayer::TilePtr TileLayer::getTileAt(rt::Int row, rt::Int col) const {
    return inGrid(row, col) ? rows[cell(row, col)] : nullptr;
}

rt::Int TileLayer::getAutotileAt(rt::Int row, rt::Int col) const {
    return inGrid(row, col) ? autotileData[cell(row, col)] : 0;
}

void TileLayer::setAutotileAt(rt::Int row, rt::Int col, rt::Int value) {
    if (inGrid(row, col)) autotileData[cell(row, col)] = value;
}

void TileLayer::setTileAt(rt::Int row, rt::Int col, const TilePtr& tile, bool updateAutotiles) {
    if (!inGrid(row, col)) return;
    if (noTiles && tile) noTiles = false;
    auto& slot = rows[cell(row, col)];
    // Neighbours need new variants only if an autotile comes or goes. An autotile next to this
    // cell sees one plain tile replaced by another as different both times. The test must run
    // before the slot is overwritten.
    if (updateAutotiles) updateAutotiles = (slot && slot->hasAutotiles()) || (tile && tile->hasAutotiles());
    slot = tile;
    autotileData[cell(row, col)] = 0;
    if (updateAutotiles) updateAutotilesNear(row, col);
}

// Sets one flag for each neighbour holding a different Tile object, or none, and looks the variant
// up by the combined flags. Cells outside the grid set no flag, so an autotile continues past the
// edge: alone in corner cell (0, 0) it gets only SIDE_R, SIDE_B and CORNER_BR, while alone in the
// open it gets all eight. Flags beyond the index table give variant 0.
void TileLayer::updateAutotile(rt::Int row, rt::Int col) {
    auto t = getTileAt(row, col);
    if (!t || !t->hasAutotiles() || !t->autotileFormat) return;
    rt::Int flags = 0;
    for (const auto& [flag, offset] : autotileFlagPointMap()) {
        const rt::Int r = row + rt::Int(offset.y), c = col + rt::Int(offset.x);
        if (!inGrid(r, c)) continue;
        if (rows[cell(r, c)] != t) flags |= flag;
    }
    const auto& index = t->autotileFormat->animIndex;
    autotileData[cell(row, col)] = flags < index->length() ? index->get(flags) : 0;
}

void TileLayer::updateAutotilesNear(rt::Int row, rt::Int col) {
    // The range includes the cell itself, whose own variant setTileAt has just reset to 0.
    for (rt::Int r = row - 1; r <= row + 1; ++r) {
        for (rt::Int c = col - 1; c <= col + 1; ++c) {
            if (inGrid(r, c)) updateAutotile(r, c);
        }
    }
}

// Tilesets are matched by object identity. A new tilemap goes on top of the earlier ones, so
// stacking follows the order in which tilesets are first drawn.
std::shared_ptr<platform::Tilemap> TileLayer::getTilemap(const std::shared_ptr<platform::Tileset>& tileset) {
    for (const auto& [set, map] : tilemaps) {
        if (set == tileset) return map;
    }
    auto map = std::make_shared<platform::Tilemap>(rt::toInt(Engine::sceneWidth * Engine::SCALE),
                                                   rt::toInt(Engine::sceneHeight * Engine::SCALE), tileset,
                                                   Config::antialias);
    tilemaps.emplace_back(tileset, map);
    addChild(map);
    return map;
}

void TileLayer::draw(rt::Int viewX, rt::Int viewY) {
    if (noTiles) return;
    for (auto& [set, map] : tilemaps) map->removeTiles();
    const rt::Float s = Engine::SCALE;
    if (tileWidth <= 0 || tileHeight <= 0 || !(s > 0)) return;
    // The +2 below covers the partly visible column at the start and the remainder dropped by the
    // integer division. With viewX 100, scale 2, 32-pixel tiles and a 640-pixel screen, startCol
    // is 1 and endCol 1 + 20 + 2 = 23, so columns 1 to 22 are drawn if the layer has them.
    const rt::Int startCol = rt::toInt(viewX / s / tileWidth);
    const rt::Int startRow = rt::toInt(viewY / s / tileHeight);
    const rt::Int endCol = std::min(numCols, startCol + Engine::screenWidth / tileWidth + 2);
    const rt::Int endRow = std::min(numRows, startRow + Engine::screenHeight / tileHeight + 2);
    auto& cache = cacheSource();
    for (rt::Int row = std::max(0, startRow); row < endRow; ++row) {
        for (rt::Int col = std::max(0, startCol); col < endCol; ++col) {
            auto t = rows[cell(row, col)];
            if (!t) continue;
            auto set = t->getParent();
            if (!set) continue;
            const std::int64_t key = cacheKey(set->ID, t->tileID);
            auto found = cache.find(key);
            if (found == cache.end() || t->updateSource) {
                // Cells share the Tile object, so the first one drawn lowers the flag for all.
                t->updateSource = false;
                const bool plain = !t->pixels && !t->hasAutotiles();
                found = cache.insert_or_assign(key, plain ? set->getImageSourceForTile(t->tileID, tileWidth, tileHeight)
                                                          : t->getSource(tileWidth, tileHeight))
                            .first;
            }
            // An animated autotile shows its own frame in the variant's strip (the variants' clocks never run).
            rt::Int frame = t->currFrame;
            if (t->hasAutotiles()) {
                auto variant = t->autotiles->get(autotileData[cell(row, col)]);
                if (!variant) continue;
                t = variant;
            }
            std::shared_ptr<platform::Tilemap> map;
            rt::Int id = 0;
            // A tile or variant with its own strip is addressed by frame number, others by their
            // place in the tileset's shared sheet. A cell with neither is skipped.
            if (t->data) {
                map = getTilemap(t->data);
                id = frame;
            } else if (set->flTileset && set->sheetMap) {
                map = getTilemap(set->flTileset);
                id = set->sheetMap->get(t->tileID);
            } else {
                continue;
            }
            // Positions are in scaled scene pixels, not relative to the view.
            map->addTile(std::make_shared<platform::Tile>(id, col * tileWidth * s, row * tileHeight * s));
        }
    }
}

// Only the tilemaps' size follows the new scale; tiles already in them keep their old positions
// until the next draw.
void TileLayer::updateScale() {
    for (auto& [set, map] : tilemaps) {
        map->setWidth(Engine::sceneWidth * Engine::SCALE);
        map->setHeight(Engine::sceneHeight * Engine::SCALE);
    }
}

void TileLayer::mountGrid() {
    // The actor is made only once while it lives. gridActor_ is a weak reference that does not
    // keep it alive, and after it is gone a new one can be mounted.
    if (!grid || !Engine::engine || !gridActor_.expired()) return;
    // A physics scene's ground is its wireframes: the grid serves simple collision only and puts nothing in the
    // world.
    auto actor = std::make_shared<Actor>(
        Engine::engine, utils::Utils::INTEGER_MAX, GameModel::TERRAIN_ID, 0, 0, -1, grid->_width, grid->_height,
        nullptr, std::make_shared<Actor::BehaviorValues>(), nullptr, nullptr, false, true, false, false,
        Actor::ShapeArg(std::static_pointer_cast<collision::Mask>(grid)));
    actor->setName("Terrain");
    actor->typeID = -1;
    actor->setVisible(false);
    actor->ignoreGravity = true;
    if (auto group = Engine::engine->groups ? Engine::engine->groups->get(GameModel::TERRAIN_ID) : nullptr) {
        group->addChild(actor);
    }
    gridActor_ = actor;
}

// Builds a new polygon scaled to this layer's tiles and leaves the shared shape unchanged. Tiles
// of 16 x 48 give factors 16 / 32 = 0.5 and 48 / 32 = 1.5. The result is null when no shape is
// found for the ID.
std::shared_ptr<b2PolygonShape> TileLayer::collisionShape(rt::Int collisionID) const {
    const auto& shapes = GameModel::get()->shapes;
    const std::shared_ptr<b2PolygonShape> shape = shapes ? shapes->get(collisionID) : nullptr;
    if (!shape) return nullptr;
    const rt::Float sx = tileWidth * SHAPE_TILE_FACTOR, sy = tileHeight * SHAPE_TILE_FACTOR;
    std::vector<b2Vec2> vertices;
    for (int i = 0; i < shape->m_count; ++i) {
        vertices.emplace_back(static_cast<float>(shape->m_vertices[i].x * sx),
                              static_cast<float>(shape->m_vertices[i].y * sy));
    }
    return physics::PolygonCheck::make(vertices);
}

void TileLayer::makeGrid() {
    auto owner = scene.lock();
    // The old grid is dropped first, so when the checks below fail the layer has none: setSolid
    // then does nothing and isSolid returns false.
    grid = nullptr;
    // A grid needs a size; a scene without area has no cell to make solid.
    if (!owner || owner->sceneWidth <= 0 || owner->sceneHeight <= 0 || tileWidth <= 0 || tileHeight <= 0) return;
    grid = std::make_shared<collision::Grid>(owner->sceneWidth, owner->sceneHeight, tileWidth, tileHeight);
}

// Column comes first here and in isSolid, unlike the row-first tile methods; swapped arguments
// would still compile.
void TileLayer::setSolid(rt::Int col, rt::Int row, bool solid) {
    if (grid) grid->setTile(col, row, solid);
}

bool TileLayer::isSolid(rt::Int col, rt::Int row) const {
    return grid && grid->getTile(col, row);
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::TileLayer)
    RT_FIELD(layerID);
    RT_FIELD(grid);
    RT_FIELD(numRows);
    RT_FIELD(numCols);
    RT_FIELD(noTiles);
    RT_METHOD(updateScale);
RT_CLASS_END()
