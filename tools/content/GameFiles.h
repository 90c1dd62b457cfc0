#pragma once

// Pieces of an asset tree that the content build and the tests' game kit write alike: the scene tile file, the
// asset manifest and Ogg Vorbis clips.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tindral::content {

using Bytes = std::vector<std::uint8_t>;
// Files by path relative to the asset root, "/" between folders.
using FileTree = std::map<std::string, Bytes>;

// One run of equal cells of a scene tile file.
struct TileRun {
    int autotile = 0;  // stored as written; the reader maps negative values
    int tileset = -1;  // -1: empty cells
    int tile = 0;
    int count = 1;
};

// The cells of one tile layer, in row-major order from row 0, column 0.
struct TileBlock {
    int layerID = 0;
    std::vector<TileRun> runs;
};

// The bytes of a scene tile file: the block lengths, then the blocks (big-endian).
Bytes tileFile(const std::vector<TileBlock>& blocks);

// The manifest type of a path: "image", "text", "sound", "music" (Ogg under assets/music/) or "binary".
std::string manifestType(const std::string& path);

// "manifest/default.json" listing every file of the tree with its type and size; preload(path) sets its flag.
Bytes manifestFile(const FileTree& files, const std::function<bool(const std::string&)>& preload);

// Encodes interleaved float samples (channels per frame, -1 to 1) as Ogg Vorbis; quality from -0.1 to 1.
// Throws std::runtime_error when the encoder refuses the format.
Bytes encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality = 0.5f);

}  // namespace tindral::content
