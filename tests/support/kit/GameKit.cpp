/*
 * Builds a small game in memory and writes it out as the asset folder the engine reads. The
 * builder calls fill plain lists of resources, behaviours, scenes and tiles; files() turns these
 * into a map from path to bytes, write() puts that map into the kit's own temporary folder, and
 * install() points the process-wide asset library at it. The game data is encoded only in files(),
 * so whatever a case changes through the returned references before that point is included, and
 * later changes need another install(). Generated sheets colour each cell by its index, which lets
 * a test tell from a pixel which frame was drawn.
 */
#include "support/kit/GameKit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/Sound.h"
#include "support/media/OggFixture.h"
#include "tindral/Data.h"
#include "tindral/models/GameModel.h"

namespace tindral::test::kit {

namespace {

std::string scaleFolder(int scale) {
    return std::to_string(scale) + "x";
}

// Pictures are cached by size and colour for the life of the process. The lock is held through the
// encoding, so a second thread asking for the same picture waits for it instead of encoding it
// again.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t argb) {
    static std::mutex lock;
    static std::map<std::array<std::int64_t, 3>, std::vector<std::uint8_t>> made;
    const std::array<std::int64_t, 3> key{width, height, argb};
    std::lock_guard<std::mutex> hold(lock);
    auto& png = made[key];
    // An empty vector marks an entry that operator[] has just created, since an encoded PNG has at
    // least its signature.
    if (png.empty()) png = platform::BitmapData(width, height, true, argb).encodePNG();
    return png;
}

// Callers run this after uninstall(), so the reset of the assets comes before the decoders are
// set.
void setUpDecoders() {
    platform::AssetLibrary::setImageDecoder(
        [](const platform::Bytes& bytes) { return platform::BitmapData::decodePNG(bytes); });
    platform::AssetLibrary::setSoundLoader([](const std::string& path, bool streamed) {
        return streamed ? platform::Sound::streamFromFile(path) : platform::Sound::fromFile(path);
    });
}

// One short tone serves every clip: encoding is the slow part.
const std::vector<std::uint8_t>& clip() {
    static const std::vector<std::uint8_t> bytes = fixtures::oggTone(fixtures::Tone{.seconds = 0.1, .channels = 1});
    return bytes;
}

// 16 x 6 gives 96 cells, enough for the 95 characters from 32 to 126 with one cell to spare.
constexpr int GLYPH_COLUMNS = 16;
constexpr int GLYPH_ROWS = 6;
// A glyph is 4 x 6 units in a cell of 5 x 7: fontPage() and fontDescription() both add the
// one-unit gap, and have to agree on it.
constexpr int GLYPH_WIDTH = 4;
constexpr int GLYPH_HEIGHT = 6;

// At scale 1 the page is 80 x 42 pixels. Each cell is one solid colour, so a drawn glyph is a
// plain block that identifies its character.
std::vector<std::uint8_t> fontPage(int scale) {
    return sheetPng(GLYPH_COLUMNS, GLYPH_ROWS, (GLYPH_WIDTH + 1) * scale, (GLYPH_HEIGHT + 1) * scale);
}

// The showcase scene's autotile format: blocks of 2 x 2 tiles, each quarter of a cell taken from the block's
// corner, edge or middle as the cell's four sides are closed (a different neighbour) or open.
mbs::AutotileFormat showcaseFormat() {
    mbs::AutotileFormat format{.id = 1, .name = "Blob", .across = 2, .down = 2};
    // Maps a set of corners to its index in format.corners, so that flag values with the same
    // picture share one variant.
    std::map<std::array<double, 8>, int> seen;
    for (int flags = 0; flags < 256; ++flags) {
        // Only the four side bits are read; the diagonal bits 1, 2, 4 and 8 change nothing. The
        // 256 flag values thus give 16 variants, numbered in the order they are met: flags 0 to 15
        // give variant 0, 16 to 31 (left closed) variant 1, and 240 to 255 variant 15.
        const bool l = flags & 16, t = flags & 32, r = flags & 64, b = flags & 128;
        const std::array<mbs::Point, 4> corners{{
            {double(l ? 0 : 1), double(t ? 0 : 1)},  // top left
            {double(r ? 3 : 2), double(t ? 0 : 1)},  // top right
            {double(l ? 0 : 1), double(b ? 3 : 2)},  // bottom left
            {double(r ? 3 : 2), double(b ? 3 : 2)},  // bottom right
        }};
        // The four points are flattened to x, y, x, y and so on, because an array of doubles can
        // be ordered as a map key.
        std::array<double, 8> key{};
        for (int i = 0; i < 4; ++i) key[2 * i] = corners[i].x, key[2 * i + 1] = corners[i].y;
        // For a key already present, emplace changes nothing and returns the old entry, so
        // it->second is the index of the first equal set.
        auto [it, added] = seen.emplace(key, static_cast<int>(format.corners.size()));
        if (added) format.corners.push_back(corners);
        format.flags.push_back(it->second);
    }
    return format;
}

// The block of the showcase autotile at an asset scale: a dark outline around a ring, a lighter middle.
std::vector<std::uint8_t> showcaseAutotilePng(int scale) {
    // The block is four quarter-cells of 8 units on a side, matching the corner coordinates 0 to 3
    // of showcaseFormat(). At scale 4 it is 128 pixels wide, with an outline of 4 pixels and a
    // middle from 32 to 96; each later fill covers part of the one before.
    const int pixels = 32 * scale;
    const double side = pixels, quarter = 8.0 * scale;
    platform::BitmapData block(pixels, pixels, true, 0xFF1E4620);
    block.fillRect({double(scale), double(scale), side - 2 * scale, side - 2 * scale}, 0xFF3C8C3C);
    block.fillRect({quarter, quarter, side - 2 * quarter, side - 2 * quarter}, 0xFF78C864);
    return block.encodePNG();
}

// One tile block from rows of cells (see the showcase scene): '.' an empty cell, any other character the tile the
// legend gives it. Each autotile cell carries the variant its neighbours give it, as the editor stores it: a
// neighbour of another character closes that side, one outside the grid counts as the same tile.
TileBlock showcaseTiles(int layerID, const std::vector<std::string>& rows) {
    struct Cell {
        int tileset, tile;
        bool autotile;
    };
    // The numbers refer to tileset 8 and its tiles as sample() defines them, so a change there has
    // to be made here too. A tile's autotile flag decides whether its neighbours are looked at.
    static const std::map<char, Cell> LEGEND = {{'A', {8, 2, true}}, {'#', {8, 0, false}}};
    static const mbs::AutotileFormat format = showcaseFormat();
    struct Neighbour {
        int flag, dx, dy;
    };
    // Each entry is a flag bit with the column and row step to that neighbour. The side bits 16,
    // 32, 64 and 128 mean left, top, right and bottom, and must stay the same as those
    // showcaseFormat() tests.
    static constexpr Neighbour NEIGHBOURS[] = {{1, -1, -1}, {2, 1, -1},  {4, 1, 1},  {8, -1, 1},
                                               {16, -1, 0}, {32, 0, -1}, {64, 1, 0}, {128, 0, 1}};
    // The column limit is taken from the row being read, so rows may differ in length; a missing
    // cell reads as '\0', which leaves that side open.
    auto at = [&rows](int r, int c) {
        return r < 0 || c < 0 || r >= int(rows.size()) || c >= int(rows[r].size()) ? '\0' : rows[r][c];
    };
    TileBlock block{.layerID = layerID, .runs = {}};
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const auto kind = LEGEND.find(rows[r][c]);
            if (kind == LEGEND.end()) {
                // An empty cell still gets a run of its own, otherwise the tiles after it would
                // move up into its place.
                block.runs.push_back({});
                continue;
            }
            int variant = 0;
            if (kind->second.autotile) {
                int flags = 0;
                for (const auto& n : NEIGHBOURS) {
                    const char other = at(r + n.dy, c + n.dx);
                    // For the first 'A' of the showcase's fifth row, the cells above and above
                    // right are '.', giving 32 + 2 = 34, while those to the left lie outside and
                    // add nothing. The format maps 34 to variant 2, closed at the top only.
                    if (other != '\0' && other != rows[r][c]) flags |= n.flag;
                }
                variant = format.flags[flags];
            }
            block.runs.push_back({.autotile = variant, .tileset = kind->second.tileset, .tile = kind->second.tile});
        }
    }
    return block;
}

}  // namespace

// Gives an index an opaque colour of its own until the indexes repeat at 4096; negative indexes
// wrap into the same range through the unsigned cast.
std::uint32_t frameColor(int i) {
    // Twelve bits of the index spread over the three channels, four bits each.
    const auto n = static_cast<std::uint32_t>(i) & 0xFFF;
    // Multiplying by 17 stretches 0 to 15 over 0 to 255. Index 18 is 0x012, so the channels are 0,
    // 17 and 34 and the colour is 0xFF001122.
    const std::uint32_t r = ((n >> 8) & 0xF) * 17, g = ((n >> 4) & 0xF) * 17, b = (n & 0xF) * 17;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Draws a grid of solid cells numbered row by row from the top left, sizes being in final pixels,
// so callers apply the asset scale first.
std::vector<std::uint8_t> sheetPng(int cols, int rows, int cellWidth, int cellHeight) {
    // Kits are written many times over with the same pictures; encoding is the slow part.
    static std::mutex lock;
    static std::map<std::array<int, 4>, std::vector<std::uint8_t>> made;
    const std::array<int, 4> key{cols, rows, cellWidth, cellHeight};
    {
        // The lock covers only the lookup and the copy, and is let go for the drawing so that
        // threads can encode different sheets side by side.
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = made.find(key); it != made.end()) return it->second;
    }
    platform::BitmapData bitmap(cols * cellWidth, rows * cellHeight, true, 0);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            bitmap.fillRect(platform::Rectangle(col * cellWidth, row * cellHeight, cellWidth, cellHeight),
                            frameColor(row * cols + col));
        }
    }
    auto png = bitmap.encodePNG();
    std::lock_guard<std::mutex> hold(lock);
    // Another thread may have stored the same sheet meanwhile; overwriting it is harmless because
    // equal keys give equal pictures.
    made[key] = png;
    return png;
}

// Describes the page that fontPage() draws at the same scale, with all measures in scaled pixels.
// The page file is a bare name, so the picture has to lie beside the description; the lspace
// attribute is written only for a letter-spaced font.
std::string fontDescription(const std::string& pageFile, int scale, bool letterSpaced) {
    const int cellW = (GLYPH_WIDTH + 1) * scale, cellH = (GLYPH_HEIGHT + 1) * scale;
    std::string xml = "<?xml version=\"1.0\"?>\n<font>\n";
    xml += "  <info face=\"Kit\" size=\"" + std::to_string(GLYPH_HEIGHT * scale) +
           "\" bold=\"0\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"0\" aa=\"1\" "
           "padding=\"0,0,0,0\" spacing=\"1,1\"" +
           std::string(letterSpaced ? " lspace=\"1\"" : "") + "/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(cellH) + "\" base=\"" + std::to_string(GLYPH_HEIGHT * scale) +
           "\" scaleW=\"" + std::to_string(GLYPH_COLUMNS * cellW) + "\" scaleH=\"" +
           std::to_string(GLYPH_ROWS * cellH) + "\" pages=\"1\" packed=\"0\"/>\n";
    xml += "  <pages>\n    <page id=\"0\" file=\"" + pageFile + "\"/>\n  </pages>\n";
    xml += "  <chars count=\"95\">\n";
    // The loop covers the 95 characters announced in the count above. At scale 4 cells are 20 x 28
    // pixels, so 'A' (65) has index 33, column 1 and row 2: x 20, y 56, size 16 x 24 and an
    // advance of 20.
    for (int code = 32; code < 127; ++code) {
        const int i = code - 32;
        xml += "    <char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string((i % GLYPH_COLUMNS) * cellW) +
               "\" y=\"" + std::to_string((i / GLYPH_COLUMNS) * cellH) + "\" width=\"" +
               std::to_string(GLYPH_WIDTH * scale) + "\" height=\"" + std::to_string(GLYPH_HEIGHT * scale) +
               "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(cellW) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n</font>\n";
    return xml;
}

GameKit::GameKit() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tindral-kit-XXXXXX").string();
    // mkdtemp writes the final name over the X characters of the pattern, so the string holds the
    // real path only after the call succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make a folder for the game kit");
    root = pattern;
}

GameKit::~GameKit() {
    // A kit that was moved from has an empty root and owns no folder. The error code overload
    // keeps a failed removal from throwing out of the destructor.
    if (!root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
}

// Goes through the assignment, which finds the new object's root still empty and so has no folder
// to remove. No temporary folder is made for it.
GameKit::GameKit(GameKit&& other) noexcept {
    *this = std::move(other);
}

GameKit& GameKit::operator=(GameKit&& other) noexcept {
    // Without this test, assigning a kit to itself would delete its own folder.
    if (this != &other) {
        // The folder this kit made is removed first, as its path is about to be overwritten and
        // nothing would clean it up later.
        if (!root.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
        // The members are moved one by one, so a field added to the class has to be added here too
        // or it is lost whenever a kit is moved, as in returning or passing one.
        game = std::move(other.game);
        sceneList = std::move(other.sceneList);
        resources = std::move(other.resources);
        behaviors = std::move(other.behaviors);
        scenes = std::move(other.scenes);
        tiles = std::move(other.tiles);
        scales = std::move(other.scales);
        letterSpacedFonts = std::move(other.letterSpacedFonts);
        root = std::move(other.root);
        extra = std::move(other.extra);
        omitted = std::move(other.omitted);
        // A moved-from path has no guaranteed value; clearing it leaves one owner, so the other
        // kit's destructor cannot delete the folder that has just changed hands.
        other.root.clear();
    }
    return *this;
}

// The reference is to the stored copy, so later edits reach files(). sample() is done with such a
// reference before it adds the next resource, which stays right whatever kind of list holds them.
mbs::ActorType& GameKit::actorType(int id, const std::string& name, int spriteID) {
    mbs::ActorType r;
    r.head = {.id = id, .name = name};
    r.sprite = spriteID;
    return std::get<mbs::ActorType>(resources.emplace_back(std::move(r)));
}

mbs::Sprite& GameKit::sprite(int id, const std::string& name, std::vector<mbs::Animation> animations) {
    mbs::Sprite r;
    r.head = {.id = id, .name = name};
    // A sprite gets at least one animation, because the lines below read the first one.
    if (animations.empty()) animations.push_back(mbs::Animation{.id = 0, .name = "Idle"});
    r.animations = std::move(animations);
    // The default animation and the size are copied from the first animation now; changing that
    // animation through the returned reference later does not update them.
    r.defaultAnimation = r.animations.front().id;
    r.width = r.animations.front().width;
    r.height = r.animations.front().height;
    return std::get<mbs::Sprite>(resources.emplace_back(std::move(r)));
}

mbs::Font& GameKit::font(int id, const std::string& name) {
    mbs::Font r;
    r.head = {.id = id, .name = name};
    return std::get<mbs::Font>(resources.emplace_back(std::move(r)));
}

// The stream flag also picks the folder in files(): assets/music for a streamed clip, assets/sfx
// for the others.
mbs::Music& GameKit::sound(int id, const std::string& name, bool stream) {
    mbs::Music r;
    r.head = {.id = id, .name = name};
    r.stream = stream;
    return std::get<mbs::Music>(resources.emplace_back(std::move(r)));
}

mbs::Tileset& GameKit::tileset(int id, const std::string& name, int across, int down, int tileSize) {
    mbs::Tileset r;
    r.head = {.id = id, .name = name};
    r.across = across;
    r.down = down;
    r.tileWidth = tileSize;
    r.tileHeight = tileSize;
    // Tile ids follow the cells of the sheet, so 4 across and 2 down give ids 0 to 7. A zero in
    // either count gives no tiles, and files() then writes no sheet.
    for (int t = 0; t < across * down; ++t) r.tiles.push_back(mbs::Tile{.id = t});
    return std::get<mbs::Tileset>(resources.emplace_back(std::move(r)));
}

mbs::Background& GameKit::background(int id, const std::string& name, int width, int height) {
    mbs::Background r;
    r.head = {.id = id, .name = name};
    r.width = width;
    r.height = height;
    r.numFrames = 1;
    // One duration goes with the one frame; a case that raises numFrames makes files() write a
    // picture for each, and sets the durations itself.
    r.durations = {0};
    return std::get<mbs::Background>(resources.emplace_back(std::move(r)));
}

mbs::SnippetDef& GameKit::behavior(int id, const std::string& name, const std::string& classname) {
    return behaviors.emplace_back(mbs::SnippetDef{.id = id, .name = name, .classname = classname});
}

mbs::Atlas& GameKit::atlas(int id, const std::string& name, std::vector<int> members, bool allScenes) {
    return game.atlases.emplace_back(
        mbs::Atlas{.id = id, .name = name, .members = std::move(members), .allScenes = allScenes});
}

// A scene lives in two places, a header in the scene list and a body under its id. Calling this
// twice with one id adds a second header but returns the same body, and renaming the body later
// leaves the header's name as it was.
mbs::Scene& GameKit::scene(int id, const std::string& name) {
    sceneList.push_back(mbs::SceneHeader{.id = id, .name = name});
    mbs::Scene& s = scenes[id];
    s.id = id;
    s.name = name;
    return s;
}

// Supplied bytes replace a generated file of the same path and cancel an earlier omit() of it, so
// the later of the two calls wins.
void GameKit::file(const std::string& path, std::vector<std::uint8_t> bytes) {
    extra[path] = std::move(bytes);
    omitted.erase(path);
}

void GameKit::text(const std::string& path, const std::string& text) {
    file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Bytes supplied earlier for the path are kept but not written, since files() applies omissions
// after the supplied files.
void GameKit::omit(const std::string& path) {
    omitted.insert(path);
}

// Works in layers: generated files first, then supplied ones over them, then omissions, and last
// the manifest, which has to list what is left. The kit itself is not changed, so it can be called
// again after further edits.
std::map<std::string, std::vector<std::uint8_t>> GameKit::files() const {
    std::map<std::string, std::vector<std::uint8_t>> out;
    out["assets/data/game.mbs"] = mbs::gameFile(game);
    out["assets/data/scenes.mbs"] = mbs::scenesFile(sceneList);
    out["assets/data/resources.mbs"] = mbs::resourcesFile(resources);
    out["assets/data/behaviors.mbs"] = mbs::behaviorsFile(behaviors);
    for (const auto& [id, s] : scenes) {
        auto it = tiles.find(id);
        // A scene without tiles still gets its .scn file, made from an empty list. Tiles stored
        // under an id that has no scene are not written.
        const std::vector<TileBlock> blocks = it == tiles.end() ? std::vector<TileBlock>{} : it->second;
        mbs::Scene scene = s;
        // A depth of 0 means "take the number of tile blocks"; a depth set by the case is kept.
        // The change is made on a copy, as the kit is const here.
        if (scene.depth == 0) scene.depth = static_cast<int>(blocks.size());
        const std::string base = "assets/data/scene-" + std::to_string(id);
        out[base + ".mbs"] = mbs::sceneFile(scene);
        out[base + ".scn"] = tileFile(blocks);
    }

    for (int scale : scales) {
        const std::string dir = "assets/graphics/" + scaleFolder(scale) + "/";
        for (const auto& resource : resources) {
            if (const auto* sprite = std::get_if<mbs::Sprite>(&resource)) {
                for (const auto& a : sprite->animations) {
                    // An animation with no grid has no sheet, and the divisions below need both
                    // counts above zero.
                    if (a.across <= 0 || a.down <= 0) continue;
                    // An animation's width and height are those of the whole sheet, so the cell is
                    // found by division: 48 over 3 columns is 16, or 64 pixels at scale 4.
                    // Whole-number division drops a remainder before the scale is applied.
                    out[dir + "sprite-" + std::to_string(sprite->head.id) + "-" + std::to_string(a.id) + ".png"] =
                        sheetPng(a.across, a.down, a.width / a.across * scale, a.height / a.down * scale);
                }
            } else if (const auto* tileset = std::get_if<mbs::Tileset>(&resource)) {
                const std::string base = dir + "tileset-" + std::to_string(tileset->head.id);
                if (tileset->across > 0 && tileset->down > 0) {
                    out[base + ".png"] = sheetPng(tileset->across, tileset->down, tileset->tileWidth * scale,
                                                  tileset->tileHeight * scale);
                }
                for (const auto& tile : tileset->tiles) {
                    // Only a tile with two or more durations gets a strip of its own, with one
                    // cell per duration; the colours restart at index 0 in each strip.
                    if (tile.durations.size() < 2) continue;
                    out[base + "-" + std::to_string(tile.id) + ".png"] =
                        sheetPng(static_cast<int>(tile.durations.size()), 1, tileset->tileWidth * scale,
                                 tileset->tileHeight * scale);
                }
            } else if (const auto* background = std::get_if<mbs::Background>(&resource)) {
                // A frame count of 0 still yields one picture, and sizes below 1 are raised to 1
                // so that the picture has pixels. Each frame is one solid colour chosen by its
                // number.
                const int frames = std::max(background->numFrames, 1);
                for (int f = 0; f < frames; ++f) {
                    out[dir + "background-" + std::to_string(background->head.id) + "-" + std::to_string(f) + ".png"] =
                        solidPng(std::max(background->width, 1) * scale, std::max(background->height, 1) * scale,
                                 frameColor(f));
                }
            } else if (const auto* font = std::get_if<mbs::Font>(&resource)) {
                const std::string base = "font-" + std::to_string(font->head.id);
                const std::string description =
                    fontDescription(base + ".png", scale, letterSpacedFonts.count(font->head.id) > 0);
                out[dir + base + ".fnt"] = std::vector<std::uint8_t>(description.begin(), description.end());
                out[dir + base + ".png"] = fontPage(scale);
            }
        }
    }
    // Sounds do not depend on the asset scale, so they are written once, outside the loop above.
    for (const auto& resource : resources) {
        if (const auto* music = std::get_if<mbs::Music>(&resource)) {
            const std::string dir = music->stream ? "assets/music/" : "assets/sfx/";
            out[dir + "sound-" + std::to_string(music->head.id) + ".ogg"] = clip();
        }
    }
    const std::string defaultFont = fontDescription("default-font.png", 1);
    out["assets/graphics/default-font.fnt"] = std::vector<std::uint8_t>(defaultFont.begin(), defaultFont.end());
    out["assets/graphics/default-font.png"] = fontPage(1);

    // Supplied files come after the generated ones to replace them, and omissions come last so
    // that they remove either kind.
    for (const auto& [path, bytes] : extra) out[path] = bytes;
    for (const auto& path : omitted) out.erase(path);

    const std::string manifestPath = "manifest/default.json";
    // A manifest the case supplied or left out is respected. The prefix test passed along picks
    // out the paths under assets/data/.
    if (!omitted.count(manifestPath) && !extra.count(manifestPath)) {
        out[manifestPath] =
            content::manifestFile(out, [](const std::string& path) { return path.rfind("assets/data/", 0) == 0; });
    }
    return out;
}

const std::filesystem::path& GameKit::write() {
    // The folder is emptied first, so a file written by an earlier call and since omitted does not
    // linger. A folder that cannot be listed is treated as empty.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(root, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    for (const auto& [path, bytes] : files()) {
        const auto target = root / path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open is in a failed state too, so this one check also covers the
        // opening.
        if (!out) throw std::runtime_error("Cannot write " + target.string());
    }
    return root;
}

// Writes the folder afresh each time, so edits made to the kit after an install take effect only
// with the next one.
void GameKit::install() {
    write();
    // With the manifest omitted there is no library to load, and installFolder() would throw. The
    // assets are left with only a root path and the decoders.
    if (omitted.count("manifest/default.json")) {
        uninstall();
        setUpDecoders();
        platform::Assets::setRootPath(root.string() + "/");
        return;
    }
    installFolder(root);
}

// What was installed before is taken down first, and the decoders and root path are set before the
// library is loaded from them.
void GameKit::installFolder(const std::filesystem::path& folder) {
    uninstall();
    setUpDecoders();
    platform::Assets::setRootPath(folder.string() + "/");
    if (!platform::Assets::loadLibrary("default")) {
        throw std::runtime_error("The asset library of " + folder.string() + " cannot be loaded");
    }
}

// The data registry and the game model go down with the assets, so that the next Data::get() does
// not answer with the previous game.
void GameKit::uninstall() {
    platform::Assets::reset();
    Data::resetStatics();
    models::GameModel::resetStatics();
}

// Makes a game with two scenes that uses the resource kinds above. Parts refer to one another by
// number, for example actor type 2 to sprite 1 and a layer to background 9, so renumbering one
// means following its uses.
GameKit GameKit::sample() {
    GameKit kit;
    using mbs::Value;
    using mbs::ValueList;
    using mbs::ValueMap;

    // ---- resources
    mbs::Animation idle{.id = 0, .name = "Idle"};
    idle.shapes.push_back(mbs::AnimShape{.shape = mbs::Shape::circle(8), .id = 0, .groupID = 0});
    // Three frames across a sheet 48 wide make cells of 16, and the durations hold one entry per
    // frame.
    mbs::Animation fly{.id = 1, .name = "Fly", .across = 3, .numFrames = 3, .width = 48};
    fly.durations = {100, 100, 100};
    fly.sync = true;
    fly.shapes.push_back(mbs::AnimShape{.shape = mbs::Shape::box(16, 16), .id = 0, .groupID = 0});
    kit.sprite(1, "Ship", {idle, fly});

    kit.actorType(2, "Ship", 1).groupID = 0;
    // The last resource is the actor type added just above, so this has to stay right after it;
    // std::get would throw on another kind.
    std::get<mbs::ActorType>(kit.resources.back())
        .snippets.push_back(mbs::Snippet{.id = 1, .properties = {{.id = 1, .type = "number", .value = 3.5}}});

    mbs::Animation move{.id = 0, .name = "Move", .across = 2, .down = 2, .numFrames = 4, .width = 32, .height = 32};
    move.durations = {50, 50, 50, 50};
    kit.sprite(3, "Enemy", {move});
    auto& enemy = kit.actorType(4, "Enemy", 3);
    // Group 4 and behaviour 2 are defined further down. The order does not matter, since these are
    // plain numbers until the files are written.
    enemy.groupID = 4;
    enemy.eventSnippetID = 2;

    kit.font(5, "Score Font");
    kit.sound(6, "Shot");
    kit.sound(7, "Theme", true).loop = true;

    // Three cells: tile 2 must lie in the sheet to be read, though its picture is a file of its own.
    auto& tiles = kit.tileset(8, "Tiles", 3, 1);
    tiles.head.atlasID = 1;
    tiles.tiles[0].collision = 0;
    // Two durations make files() write this tile's frames as tileset-8-1.png, a strip of two
    // cells.
    tiles.tiles[1].durations = {100, 100};
    tiles.tiles[1].frames = 2;
    // tile 2: the showcase scene's autotile, its block in a picture of its own
    tiles.tiles.push_back(mbs::Tile{.id = 2, .autotile = 1, .durations = {100}});
    // The autotile has a single duration, so files() makes no picture for it and it is supplied by
    // hand. This covers the scales the kit has now; one added later gets no such picture.
    for (int scale : kit.scales) {
        kit.file("assets/graphics/" + scaleFolder(scale) + "/tileset-8-2.png", showcaseAutotilePng(scale));
    }

    kit.background(9, "Sky").head.atlasID = 1;
    auto& stars = kit.background(10, "Stars", 80, 260);
    stars.head.atlasID = 1;
    stars.repeats = true;
    stars.yVelocity = 1.5;

    mbs::CustomBlock block;
    block.head = {.id = 11, .name = "Block"};
    kit.resources.emplace_back(block);

    // ---- behaviours
    // A class of its own: the game's real scene script would start the game in every test of the sample.
    auto& events = kit.behavior(0, "SceneEvents_0", "scripts.SampleSceneEvents");
    events.type = "scene";
    events.attachedEvent = true;
    auto& movement = kit.behavior(1, "Movement", "scripts.Design_1_1_Movement");
    // The three attributes have a number, a list and a map with a list inside it as defaults, so
    // plain and nested values are both encoded.
    movement.attributes = {
        {.id = 1, .name = "_Speed", .fullname = "Speed", .type = "number", .defaultValue = 2.5},
        {.id = 2, .name = "_Names", .fullname = "Names", .type = "list", .defaultValue = ValueList{"a", "b"}},
        {.id = 3,
         .name = "_Options",
         .fullname = "Options",
         .type = "map",
         .defaultValue = ValueMap{{"mode", "fast"}, {"levels", ValueList{1, 2}}}},
    };
    auto& enemyEvents = kit.behavior(2, "ActorEvents_4", "scripts.ActorEvents_4");
    enemyEvents.attachedEvent = true;
    enemyEvents.attributes = {{.id = 1, .name = "_Hp", .fullname = "Hp", .type = "number", .defaultValue = 3}};

    // ---- game
    kit.game.groups = {{.id = 4, .name = "Enemies"}, {.id = 5, .name = "Shots"}};
    kit.game.collisionPairs = {{0, 4}, {4, 5}, {1, 4}};
    // Resources 1 to 7 are in the atlas for all scenes, and 8 to 10 in atlas 1, which both scenes
    // name in atlasMembers. The second list matches the resources whose atlasID is set to 1 above.
    kit.atlas(0, "Common", {1, 2, 3, 4, 5, 6, 7}, true);
    kit.atlas(1, "Level", {8, 9, 10});
    // A point unit is 3.1 physics units, about a 32-pixel tile: shape 0 covers its tile.
    kit.game.shapes = {{.id = 0, .points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}}};
    mbs::AutotileFormat format{.id = 0, .name = "Basic"};
    format.corners = {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {{{2, 2}, {3, 2}, {2, 3}, {3, 3}}}};
    // One entry for each of the 256 flag values: 0 to 254 use the first set of corners, and only
    // 255, with all eight bits set, uses the second.
    format.flags.assign(256, 0);
    format.flags[255] = 1;
    // The autotile in tileset 8 asks for format 1, which is the id showcaseFormat() gives itself.
    kit.game.autotileFormats = {format, showcaseFormat()};
    kit.game.gameAttributes = {{"Score", 0},
                               {"Best", 1200},
                               {"Player", "Ember"},
                               {"Volumes", ValueList{0.5, 1.0}},
                               {"Options", ValueMap{{"music", true}}}};

    // ---- scene 0
    auto& level = kit.scene(0, "Level 1");
    // 80 x 128 pixels with tiles of 16 make a grid of 5 x 8, or 40 cells.
    level.width = 80;
    level.height = 128;
    level.tileWidth = 16;
    level.tileHeight = 16;
    level.atlasMembers = {1};
    level.layers = {
        mbs::ColorBackground{.color = 0x102030},
        mbs::Layer{.kind = mbs::Layer::ImageBackground, .id = 2, .name = "Sky", .order = 0, .resourceID = 9},
        mbs::Layer{.id = 0, .name = "Ground", .order = 1}, mbs::Layer{.id = 1, .name = "Actors", .order = 2}};
    level.actors = {{.aid = 0, .typeID = 2, .x = 32, .y = 104, .z = 1, .groupID = 0},
                    {.aid = 1, .typeID = 4, .x = 16, .y = 16, .z = 1, .groupID = 4}};
    level.snippets = {{.id = 0}};
    // The runs fill the 40 cells row by row: 5 of tile 0 for the top row, 30 empty for the six
    // rows between, and 5 of the animated tile 1 for the bottom row.
    kit.tiles[0] = {
        {.layerID = 0,
         .runs = {{.tileset = 8, .tile = 0, .count = 5}, {.count = 30}, {.tileset = 8, .tile = 1, .count = 5}}}};

    // ---- scene 9: what the engine draws, in one place
    auto& showcase = kit.scene(SHOWCASE_SCENE, "Showcase");
    // 160 x 256 pixels with tiles of 16 make 10 x 16 cells, so the drawing below needs 16 rows of
    // 10 characters.
    showcase.width = 160;
    showcase.height = 256;
    showcase.tileWidth = 16;
    showcase.tileHeight = 16;
    showcase.atlasMembers = {1};
    // The later colour background replaces the earlier one: the gradient shows.
    showcase.layers = {
        mbs::ColorBackground{.color = 0x203040}, mbs::GradientBackground{.color1 = 0x2A1B4A, .color2 = 0xE07A3C},
        mbs::Layer{.id = 1, .name = "Actors", .order = 0}, mbs::Layer{.id = 0, .name = "Ground", .order = 1}};
    showcase.actors = {
        {.aid = 0, .typeID = 2, .x = 12, .y = 20, .z = 1, .groupID = 0, .angle = 30, .scaleX = 2, .scaleY = 1.5},
        {.aid = 1, .typeID = 2, .x = 52, .y = 36, .z = 1, .orderInLayer = 1, .groupID = 0}};
    // The joint names its two ends by the aid values of the actors above, not by their actor type,
    // which is the same for both.
    showcase.joints = {{.kind = mbs::Joint::Stick, .id = 0, .actor1 = 0, .actor2 = 1}};
    // The cells of layer "Ground", one character a cell: 'A' the autotile, '#' tile 0 (solid), '.' empty. The
    // solid row lies at the foot of the first screen, under the autotile blocks it closes.
    // clang-format off
    kit.tiles[SHOWCASE_SCENE] = {showcaseTiles(0, {
        "..........",
        "..........",
        "..........",
        "..........",
        "AAAA......",
        "AAAA...AA.",
        "AA.A...AA.",
        "##########",
        "..........",
        ".....AAAA.",
        ".....A..A.",
        ".....AAAA.",
        "..........",
        "..........",
        "..........",
        ".........."})};
    // clang-format on
    return kit;
}

}  // namespace tindral::test::kit
