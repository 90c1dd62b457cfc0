/*
 * Keeps an ordered list of shared tiles and tests points against them. The same tile may be listed
 * more than once, and searches by tile find the first entry. Sizes stay between 0 and a fixed
 * maximum when set as doubles.
 */
#include "platform/display/Tilemap.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int size(double v) {
    // Written as a negation so that NaN also gives 0. The cap below matters because converting a
    // double too large for int is undefined.
    if (!(v > 0)) return 0;
    return v >= 1e9 ? 1000000000 : static_cast<int>(v);
}
}  // namespace

Tilemap::Tilemap(int width, int height, std::shared_ptr<Tileset> tileset, bool smoothing)
    : mw_(std::max(0, width)), mh_(std::max(0, height)), set_(std::move(tileset)), smooth_(smoothing) {}

Tilemap::~Tilemap() = default;

std::shared_ptr<Tile> Tilemap::addTile(const std::shared_ptr<Tile>& tile) {
    if (tile) tiles_.push_back(tile);
    return tile;
}

std::shared_ptr<Tile> Tilemap::addTileAt(const std::shared_ptr<Tile>& tile, int index) {
    if (!tile) return tile;
    index = std::clamp(index, 0, numTiles());
    tiles_.insert(tiles_.begin() + index, tile);
    return tile;
}

std::shared_ptr<Tile> Tilemap::removeTile(const std::shared_ptr<Tile>& tile) {
    auto it = std::find(tiles_.begin(), tiles_.end(), tile);
    if (it == tiles_.end()) return nullptr;
    tiles_.erase(it);
    return tile;
}

std::shared_ptr<Tile> Tilemap::removeTileAt(int index) {
    if (index < 0 || index >= numTiles()) return nullptr;
    auto t = tiles_[size_t(index)];
    tiles_.erase(tiles_.begin() + index);
    return t;
}

void Tilemap::removeTiles(int beginIndex, int endIndex) {
    beginIndex = std::clamp(beginIndex, 0, numTiles());
    // The end is never below the beginning: on ten tiles, removeTiles(5, 2) becomes 5 to 5 and
    // removes nothing.
    endIndex = std::clamp(endIndex, beginIndex, numTiles());
    tiles_.erase(tiles_.begin() + beginIndex, tiles_.begin() + endIndex);
}

std::shared_ptr<Tile> Tilemap::getTileAt(int index) const {
    if (index < 0 || index >= numTiles()) return nullptr;
    return tiles_[size_t(index)];
}

int Tilemap::getTileIndex(const std::shared_ptr<Tile>& tile) const {
    auto it = std::find(tiles_.begin(), tiles_.end(), tile);
    return it == tiles_.end() ? -1 : int(it - tiles_.begin());
}

double Tilemap::width() const {
    // The absolute value keeps a mirrored map's width positive: 100 at scaleX -2 gives 200.
    return mw_ * std::abs(scaleX());
}
double Tilemap::height() const {
    return mh_ * std::abs(scaleY());
}
void Tilemap::setWidth(double v) {
    mw_ = size(v);
}
void Tilemap::setHeight(double v) {
    mh_ = size(v);
}

bool Tilemap::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!contentBounds().contains(lx, ly)) return false;
    if (!shapeFlag) return true;
    for (const auto& t : tiles_) {
        if (!t->visible) continue;
        const Tileset* ts = t->tileset ? t->tileset.get() : set_.get();
        if (!ts) continue;
        auto r = ts->getRect(t->id);
        if (!r) continue;
        // Takes the point back into tile coordinates, where the right and bottom edges are
        // outside. A 16 wide tile at x 10 with scaleX 2 and no origin or rotation covers 10 up to
        // 42: x 40 maps to 15 and hits, 42 maps to 16 and misses.
        Point p = t->matrix().inverted().transformPoint({lx, ly});
        if (p.x >= 0 && p.y >= 0 && p.x < r->width && p.y < r->height) return true;
    }
    return false;
}

}  // namespace platform
