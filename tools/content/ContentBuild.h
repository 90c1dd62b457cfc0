#pragma once

// The game's content, read from its source folder (game.json, the art, glyph fonts and the music score), and the
// asset tree made from it: the data files, every picture at every asset scale, fonts, sounds and the manifest.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/GameFiles.h"
#include "tools/content/PixelArt.h"

namespace tindral::content {

struct Content {
    nlohmann::ordered_json game;  // game.json
    Palette palette;
    std::map<std::string, GlyphFont> glyphFonts;
    std::map<std::string, ArtSprite> art;  // by sprite name
    std::string score;                     // the music's score text

    // Reads the source folder; throws std::runtime_error naming the file and line of a fault.
    static Content load(const std::filesystem::path& folder);

    // The art a name refers to; throws when there is none.
    const ArtSprite& sprite(const std::string& name) const;
};

// The whole asset tree, paths relative to the folder the program runs from.
FileTree build(const Content& content);

// Writes the tree under `folder`, leaving a file alone when its bytes are unchanged.
void writeTree(const FileTree& files, const std::filesystem::path& folder);

// A picture of every actor type's animations, labelled with type ID, name and animation names.
Bytes contactSheet(const Content& content);

}  // namespace tindral::content
