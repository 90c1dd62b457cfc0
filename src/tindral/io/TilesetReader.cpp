/*
 * Builds a tileset and its tiles from one record. The tileset is made first, around a still empty
 * tile array, because each tile is given its tileset; the loop then fills that same array by tile
 * ID. Graphics are loaded last, and only when the tileset's atlas is active. Autotile formats are
 * looked up in the shared GameModel, so they have to be there before a tileset that uses them is
 * read.
 */
#include "tindral/io/TilesetReader.h"

#include <cmath>

#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/io/mbs/scene/MbsTile.h"
#include "tindral/io/mbs/scene/MbsTileset.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/scene/Tileset.h"

namespace tindral::io {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/io/TilesetReader", "com.tindral.io.TilesetReader"};
}

using models::scene::Tile;
using models::scene::Tileset;

bool TilesetReader::accepts(const std::string& typeName) {
    return typeName == "MbsTileset";
}

std::shared_ptr<models::Resource> TilesetReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::scene::MbsTileset>(record);
    if (!r) return nullptr;
    // Shared with the tileset, so tiles set after its construction show up in it.
    auto tiles = std::make_shared<Tileset::Tiles>();
    auto tileset = std::make_shared<Tileset>(r->getId(), r->getAtlasID(), r->getName(), r->getAcross(), r->getDown(),
                                             r->getTileWidth(), r->getTileHeight(), r->getReadableImages(), tiles);
    auto list = r->getTiles();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& t = *list->getNextObject();
        const rt::Int id = t.getId();
        // The IDs kept are 0 to MAX_TILES - 1, that is 65535. A negative one is passed over
        // without a trace.
        if (id < 0) continue;
        // A tile finds its picture by its frame index, so its ID may lie past the sheet's cells; only an ID no
        // tileset could have is damage, and the array is never grown to it.
        if (id >= MAX_TILES) {
            rt::trace(HERE.at(0, "read"),
                      "Tile " + rt::intToString(id) + " lies beyond tileset " + tileset->sID + "; it is skipped.");
            continue;
        }
        tiles->set(id, readTile(t, tileset));
    }
    // Runs after the loop, so the tiles are in place when the graphics are loaded.
    if (tileset->isAtlasActive()) tileset->loadGraphics();
    return tileset;
}

std::shared_ptr<Tile> TilesetReader::readTile(mbs::scene::MbsTile& r, const std::shared_ptr<Tileset>& tileset) {
    const rt::Int tileID = r.getId();
    const rt::Int collisionID = r.getCollision();
    std::string metadata = r.getMetadata();
    const rt::Int frameIndex = r.getFrames();
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    auto list = r.getDurations();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // Rounded down to whole steps of 10, as SpriteReader does for animations: 125 becomes 120.
        durations->push(rt::toInt(std::floor(list->readInt() / 10.0) * 10));
    }
    const rt::Int autotile = r.getAutotile();
    // -1 marks a tile without autotiling, which gets a null format and needs no GameModel.
    auto format = autotile != -1 ? models::GameModel::get()->autotileFormats->get(autotile) : nullptr;
    std::shared_ptr<Tile::MergeSet> merge;
    auto mergeList = r.getAutotileMerge();
    // merge stays null for an empty list, so a tile with nothing to merge has no set at all.
    if (mergeList->length() > 0) {
        merge = std::make_shared<Tile::MergeSet>();
        for (rt::Int i = 0, n = mergeList->length(); i < n; ++i) {
            const rt::Int id = mergeList->readInt();
            // The map serves as a set, with each ID as its own key and value: 3 and 7 are stored
            // as 3 to 3 and 7 to 7.
            merge->set(id, id);
        }
    }
    return std::make_shared<Tile>(tileID, collisionID, std::move(metadata), frameIndex, durations, format, merge,
                                  tileset);
}

}  // namespace tindral::io
