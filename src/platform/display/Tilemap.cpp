#include "platform/display/Tilemap.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int size(double v) {
    if (!(v > 0)) return 0;
    return v >= 1e9 ? 1000000000 : static_cast<int>(v);
}
}  // namespace

Tilemap::Tilemap(int width, int height, std::shared_ptr<Tileset> tileset, bool smoothing)
    : mw(std::max(0, width)), mh(std::max(0, height)), set(std::move(tileset)), smooth(smoothing) {}

Tilemap::~Tilemap() = default;

std::shared_ptr<Tile> Tilemap::addTile(const std::shared_ptr<Tile>& tile) {
    if (tile) tiles.push_back(tile);
    return tile;
}

std::shared_ptr<Tile> Tilemap::addTileAt(const std::shared_ptr<Tile>& tile, int index) {
    if (!tile) return tile;
    index = std::clamp(index, 0, numTiles());
    tiles.insert(tiles.begin() + index, tile);
    return tile;
}

std::shared_ptr<Tile> Tilemap::removeTile(const std::shared_ptr<Tile>& tile) {
    auto it = std::find(tiles.begin(), tiles.end(), tile);
    if (it == tiles.end()) return nullptr;
    tiles.erase(it);
    return tile;
}

std::shared_ptr<Tile> Tilemap::removeTileAt(int index) {
    if (index < 0 || index >= numTiles()) return nullptr;
    auto t = tiles[size_t(index)];
    tiles.erase(tiles.begin() + index);
    return t;
}

void Tilemap::removeTiles(int beginIndex, int endIndex) {
    beginIndex = std::clamp(beginIndex, 0, numTiles());
    endIndex = std::clamp(endIndex, beginIndex, numTiles());
    tiles.erase(tiles.begin() + beginIndex, tiles.begin() + endIndex);
}

std::shared_ptr<Tile> Tilemap::getTileAt(int index) const {
    if (index < 0 || index >= numTiles()) return nullptr;
    return tiles[size_t(index)];
}

int Tilemap::getTileIndex(const std::shared_ptr<Tile>& tile) const {
    auto it = std::find(tiles.begin(), tiles.end(), tile);
    return it == tiles.end() ? -1 : int(it - tiles.begin());
}

double Tilemap::width() const {
    return mw * std::abs(scaleX());
}
double Tilemap::height() const {
    return mh * std::abs(scaleY());
}
void Tilemap::setWidth(double v) {
    mw = size(v);
}
void Tilemap::setHeight(double v) {
    mh = size(v);
}

bool Tilemap::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!contentBounds().contains(lx, ly)) return false;
    if (!shapeFlag) return true;
    for (const auto& t : tiles) {
        if (!t->visible) continue;
        const Tileset* ts = t->tileset ? t->tileset.get() : set.get();
        if (!ts) continue;
        auto r = ts->getRect(t->id);
        if (!r) continue;
        Point p = t->matrix().inverted().transformPoint({lx, ly});
        if (p.x >= 0 && p.y >= 0 && p.x < r->width && p.y < r->height) return true;
    }
    return false;
}

}  // namespace platform
