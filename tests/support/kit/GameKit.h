#pragma once

// A small but complete game, written by test code into a temporary folder and installed as the asset library
// "default": the four data files, scene files with their tile files, PNG sheets for every sprite animation,
// tileset, background and font at each asset scale, Ogg clips for every sound, the default font and the
// manifest. A test states what it needs in a few lines:
//
//     GameKit kit;                                  // an empty game
//     kit.sprite(11, "Ship");
//     kit.actorType(10, "Ship", 11).groupID = 4;
//     kit.scene(0, "Level").actors.push_back({.aid = 0, .typeID = 10, .x = 40, .y = 100});
//     kit.install();                                // Data::get() now reads this game
//
// GameKit::sample() is a game with every resource kind (see sample() for its IDs).

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/mbs/MbsFixtures.h"
#include "tools/content/GameFiles.h"

namespace tindral::test::kit {

namespace mbs = ::tindral::test::mbs;

using ::tindral::content::TileBlock;
using ::tindral::content::tileFile;
using ::tindral::content::TileRun;

// The colour of frame i of a generated sheet (opaque, distinct for the first 4096 frames), so tests can tell
// which frame a cut picture came from. Tile t of a tileset and frame f of a background use it alike.
std::uint32_t frameColor(int i);

// A PNG of cols x rows cells of cellWidth x cellHeight pixels, cell i (row-major) filled with frameColor(i).
std::vector<std::uint8_t> sheetPng(int cols, int rows, int cellWidth, int cellHeight);

// A BMFont XML description of the printable ASCII glyphs in one page, each glyph 4x6 pixels at scale 1 (times
// the scale), with or without the "lspace" attribute of letter-spaced fonts.
std::string fontDescription(const std::string& pageFile, int scale, bool letterSpaced = false);

class GameKit {
public:
    GameKit();
    ~GameKit();
    GameKit(GameKit&&) noexcept;
    GameKit& operator=(GameKit&&) noexcept;
    GameKit(const GameKit&) = delete;
    GameKit& operator=(const GameKit&) = delete;

    // The sample game. Resources: sprites 1 "Ship" (animations 0 "Idle", 1 "Fly") and 3 "Enemy"
    // (animation 0 "Move"), actor types 2 "Ship" (group 0, behaviour 1) and 4 "Enemy" (group 4, event sheet 2),
    // font 5 "Score Font", sounds 6 "Shot" (whole) and 7 "Theme" (streamed), tileset 8 "Tiles", backgrounds
    // 9 "Sky" (image) and 10 "Stars" (scrolling), custom block 11 "Block". Behaviours 0 "SceneEvents_0"
    // (scene, event), 1 "Movement", 2 "ActorEvents_4" (event). Groups 4 "Enemies" and 5 "Shots", pairs
    // (0, 4), (4, 5), (1, 4); atlases 0 "Common" (every scene: 1 to 7) and 1 "Level" (8 to 10, their atlasID); tile
    // shape 0; autotile format 0; game attributes "Score", "Best", "Player", "Volumes" (list), "Options" (map). Scene 0
    // "Level 1", 80 x 128 with 16-pixel tiles: a colour background, layers 0 "Ground" and 1 "Actors", background layer
    // 2 (resource 9), the ship and an enemy, tiles on layer 0. Scene 9 "Showcase" (SHOWCASE_SCENE), 160 x 256 with
    // 16-pixel tiles, no behaviours: a gradient background (after a colour one, which it replaces), layers 1
    // "Actors" (front) and 0 "Ground", two ships joined by a stick joint (actor 0 turned by 30 degrees and scaled
    // 2 x 1.5), blocks of tileset 8's autotile 2 (autotile format 1, 2 x 2 tiles) and a row of its solid tile 0 on
    // layer 0. Tileset 8 has three cells: 0 solid, 1 animated, 2 the autotile.
    static GameKit sample();
    static constexpr int SHOWCASE_SCENE = 9;

    // ---- contents; change them freely before write()

    mbs::Game game;
    std::vector<mbs::SceneHeader> sceneList;
    std::vector<mbs::Resource> resources;
    std::vector<mbs::SnippetDef> behaviors;
    std::map<int, mbs::Scene> scenes;
    // Tile files by scene ID; a scene without an entry gets an empty tile file.
    std::map<int, std::vector<TileBlock>> tiles;
    // The asset-scale folders the pictures are written for.
    std::vector<int> scales = {1, 4};
    // Font IDs whose description carries "lspace".
    std::set<int> letterSpacedFonts;

    // ---- adders: each appends a record with the defaults of MbsFixtures and returns it for further changes
    // (the reference holds until the next adder of the same list)

    mbs::ActorType& actorType(int id, const std::string& name, int spriteID);
    // Without animations, one animation 0 "Idle" of a single 16 x 16 frame.
    mbs::Sprite& sprite(int id, const std::string& name, std::vector<mbs::Animation> animations = {});
    mbs::Font& font(int id, const std::string& name);
    mbs::Music& sound(int id, const std::string& name, bool stream = false);
    mbs::Tileset& tileset(int id, const std::string& name, int across = 2, int down = 1, int tileSize = 16);
    mbs::Background& background(int id, const std::string& name, int width = 80, int height = 130);
    mbs::SnippetDef& behavior(int id, const std::string& name, const std::string& classname);
    mbs::Atlas& atlas(int id, const std::string& name, std::vector<int> members, bool allScenes = false);
    // Also lists the scene in scenes.mbs.
    mbs::Scene& scene(int id, const std::string& name);

    // An extra file, or one that replaces a generated file of the same path.
    void file(const std::string& path, std::vector<std::uint8_t> bytes);
    void text(const std::string& path, const std::string& text);
    // Leaves a generated file out (missing-file tests); the manifest does not list it either.
    void omit(const std::string& path);

    // Writes everything into the kit's folder (again, after changes) and returns the folder.
    const std::filesystem::path& write();
    // write(), then: the folder becomes the asset root with the library "default" read from its manifest,
    // PNG and Ogg decoding are set up for asset lookups, and the registry and game model are forgotten so
    // that the next Data::get() and GameModel::get() read this game.
    void install();
    // Forgets the asset libraries and the registry and game model singletons.
    static void uninstall();
    // What install() does for any asset tree, such as the built game's: the folder becomes the asset root with
    // the library "default" read from its manifest; throws when the manifest cannot be loaded.
    static void installFolder(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return root; }
    // Every file write() produces, by path relative to the folder.
    std::map<std::string, std::vector<std::uint8_t>> files() const;

private:
    std::filesystem::path root;
    std::map<std::string, std::vector<std::uint8_t>> extra;
    std::set<std::string> omitted;
};

}  // namespace tindral::test::kit
