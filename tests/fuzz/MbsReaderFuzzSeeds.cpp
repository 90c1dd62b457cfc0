// Writes the seed corpus of mbs_reader_fuzz: small files of every kind the game reads, made by the writer.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsDynamic.h"

namespace fx = tindral::test::mbs;

namespace {

// Binary mode keeps the bytes unchanged, and an older seed of the same name is replaced. The
// folder must already exist, since ofstream creates only the file.
void save(const std::string& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    fx::Scene scene{.name = "Seed", .depth = 1, .atlasMembers = {1}};
    scene.layers = {fx::ColorBackground{-1}, fx::GradientBackground{1, 2}, fx::Layer{.id = 1},
                    fx::Layer{.kind = fx::Layer::ImageBackground, .id = 2}, fx::Layer{.kind = fx::Layer::Plain}};
    // One list mixes an integer, a double, a string, a boolean and a default value, and one map
    // holds another, so the reader has to recurse into dynamic values. The second actor sets only
    // its id and leaves the rest at the defaults.
    scene.actors = {{.aid = 1,
                     .customized = true,
                     .snippets = {{3,
                                   true,
                                   {{0, "list", fx::ValueList{1, 2.5, "x", true, fx::Value()}},
                                    {1, "map", fx::ValueMap{{"k", fx::ValueMap{{"n", 1}}}}}}}}},
                    {.aid = 2}};
    scene.joints = {{.kind = fx::Joint::Stick},
                    {.kind = fx::Joint::Hinge},
                    {.kind = fx::Joint::Sliding},
                    {.kind = fx::Joint::Plain}};
    scene.regions = {{.shape = fx::Shape::circle(4)}, {}};
    scene.terrainRegions = {{}};
    scene.terrain = {{{1, 2}, {{0, 0}, {3, 0}, {3, 3}}}};
    scene.snippets = {{5}};
    save(dir, "scene.mbs", fx::sceneFile(scene));
    save(dir, "empty-scene.mbs", fx::sceneFile({}));

    fx::Game game;
    game.shapes = {{1, {{0, 0}, {1, 0}, {1, 1}}}};
    game.atlases = {{1, "A", {1, 2}, true}};
    game.autotileFormats = {{1, "F", 1, 1, {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}}, {0, 0}}};
    game.groups = {{4, "G"}};
    game.collisionPairs = {{4, 4}};
    game.gameAttributes = {{"a", 1}, {"b", fx::ValueList{"c"}}};
    save(dir, "game.mbs", fx::gameFile(game));
    save(dir, "scenes.mbs", fx::scenesFile({{0, "A"}, {1, "B"}}));

    fx::Sprite sprite{.animations = {{.shapes = {{fx::Shape::circle(2)}, {fx::Shape::box(2, 2)}}}}};
    fx::Tileset tileset{.tiles = {{.durations = {10, 20}, .autotileMerge = {1}}}};
    fx::CustomBlock block{.blanks = {{"a", "b"}}};
    save(dir, "resources.mbs",
         fx::resourcesFile({fx::ActorType{.snippets = {{1}}}, sprite, fx::Font{}, fx::Music{}, tileset,
                            fx::Background{.durations = {5}}, block}));

    fx::SnippetDef def{.attributes = {{.defaultValue = 3}, {.type = "list", .defaultValue = fx::ValueList{1}}},
                       .blocks = {{"t", 1, 2}},
                       .events = {{"E", "e"}}};
    save(dir, "behaviors.mbs", fx::behaviorsFile({def}));

    // A file with a stored type table, for the stored-type mode.
    auto writer = fx::newWriter();
    // MbsPoint lists x at offset 4 and y at 0, so field order and memory order differ. MbsCircle
    // names MbsShape, which comes one entry later, so that name cannot be resolved from the
    // entries before it.
    writer->writeTypeTable({{"integer", "", 4, {}},
                            {"MbsPoint", "", 8, {{"x", "float", 4}, {"y", "float", 0}}},
                            {"MbsCircle", "MbsShape", 12, {{"position", "MbsPoint", 0}, {"radius", "float", 8}}},
                            {"MbsShape", "", 0, {}}});
    writer->setRoot(tindral::mbs::io::MbsDynamic{7});
    save(dir, "stored-types.mbs", writer->finish());

    // Stored types whose entries all name one type record, so they share its field block.
    auto sharing = fx::newWriter();
    // Entry 0 gets the fields; the other fifteen start as plain MbsShape records, and their
    // addresses are replaced once the file is finished.
    std::vector<tindral::mbs::writer::MbsWriter::StoredType> types(16, {"MbsShape", "", 0, {}});
    types[0] = {"MbsPoint", "", 8, {{"x", "float", 0}, {"y", "float", 4}, {"z", "float", 8}}};
    sharing->writeTypeTable(types);
    sharing->setRoot(tindral::mbs::io::MbsDynamic{7});
    auto shared = sharing->finish();
    // Reads four bytes from p as a big-endian number: 0, 0, 1, 4 gives 256 + 4 = 260. All four
    // must lie inside the finished file.
    const auto at = [&](std::size_t p) {
        return static_cast<std::uint32_t>(shared[p] << 24 | shared[p + 1] << 16 | shared[p + 2] << 8 | shared[p + 3]);
    };
    // The word at byte 8 gives the position of the type table, whose entry addresses begin four
    // bytes in.
    const std::size_t table = at(8), first = at(table + 4);
    // Entry 0 keeps its address. Entry i lies at table + 4 + 4 * i, so i = 1 is patched at table +
    // 8 and i = 15 at table + 64. Words are only overwritten, so no other position in the file
    // moves.
    for (std::size_t i = 1; i < types.size(); ++i) {
        // The high byte goes first, as at() reads it: b = 0 shifts by 24, b = 3 by 0.
        for (std::size_t b = 0; b < 4; ++b)
            shared[table + 4 + 4 * i + b] = static_cast<std::uint8_t>(first >> (24 - 8 * b));
    }
    save(dir, "stored-types-sharing-fields.mbs", shared);
    return 0;
}
