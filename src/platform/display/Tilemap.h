#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Tile.h"
#include "platform/display/Tileset.h"

namespace platform {

// Draws tiles from tile sets, clipped to its own width × height. Its width and height are that clipping size
// (setting them does not scale the map). A tile may sit in several maps; the map does not own its tiles' state.
class Tilemap : public DisplayObject {
public:
    Tilemap(int width, int height, std::shared_ptr<Tileset> tileset = nullptr, bool smoothing = true);
    ~Tilemap() override;

    Kind kind() const override { return Kind::Tilemap; }
    const std::shared_ptr<Tileset>& tileset() const { return set_; }
    void setTileset(std::shared_ptr<Tileset> t) { set_ = std::move(t); }
    bool smoothing() const { return smooth_; }
    void setSmoothing(bool v) { smooth_ = v; }
    bool tileAlphaEnabled() const { return tileAlpha_; }
    void setTileAlphaEnabled(bool v) { tileAlpha_ = v; }

    int numTiles() const { return static_cast<int>(tiles_.size()); }
    // A null tile is ignored. Returns the tile.
    std::shared_ptr<Tile> addTile(const std::shared_ptr<Tile>& tile);
    // The index is clamped to 0 … numTiles.
    std::shared_ptr<Tile> addTileAt(const std::shared_ptr<Tile>& tile, int index);
    std::shared_ptr<Tile> removeTile(const std::shared_ptr<Tile>& tile);
    std::shared_ptr<Tile> removeTileAt(int index);
    // Removes the tiles from beginIndex up to, not including, endIndex (clamped to the list).
    void removeTiles(int beginIndex = 0, int endIndex = INT_MAX);
    // Null for an index out of range.
    std::shared_ptr<Tile> getTileAt(int index) const;
    int getTileIndex(const std::shared_ptr<Tile>& tile) const;
    const std::vector<std::shared_ptr<Tile>>& getTiles() const { return tiles_; }

    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    int mapWidth() const { return mw_; }
    int mapHeight() const { return mh_; }

    Rectangle contentBounds() const override { return {0, 0, double(mw_), double(mh_)}; }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;

private:
    int mw_, mh_;
    std::shared_ptr<Tileset> set_;
    bool smooth_;
    bool tileAlpha_ = true;
    std::vector<std::shared_ptr<Tile>> tiles_;
};

}  // namespace platform
