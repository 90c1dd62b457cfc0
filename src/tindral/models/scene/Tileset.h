#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"
#include "tindral/models/scene/Tile.h"

namespace platform {
class BitmapData;
}

namespace tindral::models::scene {

// A sheet of equally sized tiles and the tile definitions that use it. Loading reads the sheet; the tile
// layers' picture of it joins with them.
class Tileset : public Resource {
public:
    RT_CLASS()

    using Tiles = rt::Array<std::shared_ptr<Tile>>;

    Tileset(rt::Int ID, rt::Int atlasID, std::string name, rt::Int framesAcross, rt::Int framesDown, rt::Int tileWidth,
            rt::Int tileHeight, bool readableImages, std::shared_ptr<Tiles> tiles);

    // "assets/graphics/<IMG_BASE>/tileset-<ID>.png"; a missing sheet is traced and leaves the tileset unloaded.
    void loadGraphics() override;
    void unloadGraphics() override;

    rt::Int framesAcross = 0;
    rt::Int framesDown = 0;
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    std::shared_ptr<Tiles> tiles;
    bool readableImages = false;
    std::shared_ptr<platform::BitmapData> pixels;
    bool graphicsLoaded = false;
};

}  // namespace tindral::models::scene
