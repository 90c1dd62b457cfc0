#include "tindral/models/scene/TileLayer.h"

#include <algorithm>

#include "platform/display/Tile.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/Autotile.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::models::scene {

std::unordered_map<std::int64_t, platform::Rectangle>& TileLayer::cacheSource() {
    static std::unordered_map<std::int64_t, platform::Rectangle> cache;
    return cache;
}

const std::unordered_map<rt::Int, platform::Point>& TileLayer::autotileFlagPointMap() {
    static const std::unordered_map<rt::Int, platform::Point> map = {
        {Autotile::CORNER_TL, {-1, -1}}, {Autotile::CORNER_TR, {1, -1}}, {Autotile::CORNER_BR, {1, 1}},
        {Autotile::CORNER_BL, {-1, 1}},  {Autotile::SIDE_L, {-1, 0}},    {Autotile::SIDE_T, {0, -1}},
        {Autotile::SIDE_R, {1, 0}},      {Autotile::SIDE_B, {0, 1}},
    };
    return map;
}

std::int64_t TileLayer::cacheKey(rt::Int tilesetID, rt::Int tileID) {
    return std::int64_t(tilesetID) * TILESET_CACHE_MULTIPLIER + tileID;
}

void TileLayer::resetStatics() { cacheSource().clear(); }

TileLayer::TileLayer(rt::Int layerID, const std::shared_ptr<Scene>& owner, rt::Int numCols, rt::Int numRows)
    : layerID(layerID), scene(owner), numRows(numRows), numCols(numCols) {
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
    if (updateAutotiles) updateAutotiles = (slot && slot->hasAutotiles()) || (tile && tile->hasAutotiles());
    slot = tile;
    autotileData[cell(row, col)] = 0;
    if (updateAutotiles) updateAutotilesNear(row, col);
}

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
    for (rt::Int r = row - 1; r <= row + 1; ++r) {
        for (rt::Int c = col - 1; c <= col + 1; ++c) {
            if (inGrid(r, c)) updateAutotile(r, c);
        }
    }
}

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
            if (t->data) {
                map = getTilemap(t->data);
                id = frame;
            } else if (set->flTileset && set->sheetMap) {
                map = getTilemap(set->flTileset);
                id = set->sheetMap->get(t->tileID);
            } else {
                continue;
            }
            map->addTile(std::make_shared<platform::Tile>(id, col * tileWidth * s, row * tileHeight * s));
        }
    }
}

void TileLayer::updateScale() {
    for (auto& [set, map] : tilemaps) {
        map->setWidth(Engine::sceneWidth * Engine::SCALE);
        map->setHeight(Engine::sceneHeight * Engine::SCALE);
    }
}

void TileLayer::mountGrid() {
    // The tile-collision actor needs the collision grid mask, which joins with the actor's masks.
}

void TileLayer::makeGrid() { grid.assign(std::size_t(numRows) * std::size_t(numCols), 0); }

void TileLayer::setSolid(rt::Int col, rt::Int row, bool solid) {
    if (hasGrid() && inGrid(row, col)) grid[cell(row, col)] = solid ? 1 : 0;
}

bool TileLayer::isSolid(rt::Int col, rt::Int row) const {
    return hasGrid() && inGrid(row, col) && grid[cell(row, col)] != 0;
}

}  // namespace tindral::models::scene

RT_CLASS_BEGIN(tindral::models::scene::TileLayer, "com.tindral.models.scene.TileLayer")
    RT_FIELD(layerID);
    RT_FIELD(numRows);
    RT_FIELD(numCols);
    RT_FIELD(noTiles);
    RT_METHOD(updateScale);
RT_CLASS_END()
