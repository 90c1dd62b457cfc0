#pragma once

#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"
#include "tindral/models/scene/Tile.h"

#include "platform/display/Tileset.h"

namespace tindral::models::scene {

// A sheet of equally sized tiles and the tile definitions that use it. Loading re-lays the sheet with a one-pixel
// border copied from each tile's own edge, and registers every tile's rectangle in a framework tileset that the
// tile layers draw from.
class Tileset : public Resource {
public:
    RT_CLASS()

    using Tiles = rt::Array<std::shared_ptr<Tile>>;

    Tileset(rt::Int ID, rt::Int atlasID, std::string name, rt::Int framesAcross, rt::Int framesDown, rt::Int tileWidth,
            rt::Int tileHeight, bool readableImages, std::shared_ptr<Tiles> tiles);

    // "assets/graphics/<IMG_BASE>/tileset-<ID>.png", then every tile's strip and the framework tileset.
    void loadGraphics() override;
    void unloadGraphics() override;
    // index -1: the whole tileset; otherwise the one tile. Every tile layer redraws.
    void reloadGraphics(rt::Int index) override;
    // Where the tile lies in the converted sheet, in scaled pixels. "Mod by 0 Error." when framesAcross is 0.
    platform::Rectangle getImageSourceForTile(rt::Int tileID, rt::Int tileWidth, rt::Int tileHeight) const;
    std::shared_ptr<platform::BitmapData> convertPixels(const std::shared_ptr<platform::BitmapData>& sheet) const;
    void setupFLTileset();

    rt::Int framesAcross = 0;
    rt::Int framesDown = 0;
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    std::shared_ptr<Tiles> tiles;
    bool readableImages = false;
    std::shared_ptr<platform::BitmapData> pixels;
    bool graphicsLoaded = false;
    std::shared_ptr<platform::Tileset> flTileset;
    std::shared_ptr<rt::IntMap<rt::Int>> sheetMap;
};

}  // namespace tindral::models::scene
