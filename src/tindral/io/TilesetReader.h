#pragma once

#include <memory>
#include <string>

#include "tindral/io/AbstractReader.h"

namespace tindral::io::mbs::scene {
class MbsTile;
}

namespace tindral::models::scene {
class Tile;
class Tileset;
}  // namespace tindral::models::scene

namespace tindral::io {

// Reads "MbsTileset" records into tilesets with their tiles, stored at their tile IDs.
class TilesetReader : public AbstractReader {
public:
    bool accepts(const std::string& typeName) override;
    std::shared_ptr<models::Resource> read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) override;
    std::shared_ptr<models::scene::Tile> readTile(mbs::scene::MbsTile& record,
                                                  const std::shared_ptr<models::scene::Tileset>& tileset);

    // A tile ID at or beyond this is damage, not a tile.
    static constexpr rt::Int MAX_TILES = 65536;
};

}  // namespace tindral::io
