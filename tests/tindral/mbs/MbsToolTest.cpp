/*
 * Converts between JSON documents and mbs bytes in both directions, once by calling MbsBuilder and
 * MbsDumper directly and once through the command's entry point with its streams captured. The
 * round trip tests compare parsed documents, so spacing plays no part. The failure tests feed in
 * broken bytes or broken JSON through temporary files and expect status 1 with a message whose
 * beginning is fixed. Helpers at the top make those files, and two more build files that are well
 * formed in their bytes but can't reasonably be dumped.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/mbs/MbsFixtures.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tools/mbs/MbsBuilder.h"
#include "tools/mbs/MbsDumper.h"
#include "tools/mbs/MbsTool.h"

namespace {

using tindral::mbs::core::MbsTypes;
using tindral::mbs::writer::MbsBuilder;
using tindral::mbs::writer::MbsDumper;
using tindral::mbs::writer::MbsJson;
using tindral::mbs::writer::MbsTool;
using tindral::test::mbs::patchInt;
namespace fx = tindral::test::mbs;
using Bytes = std::vector<std::uint8_t>;

// What one command leaves behind. The tests expect status 0 for success, 1 for a file or document
// that can't be processed, and 2 for wrong arguments.
struct Run {
    int status;
    std::string out, err;
};

// Runs the command inside the test process with string streams for its output, so messages can be
// compared without starting a program.
Run run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = MbsTool::run(args, out, err);
    return {status, out.str(), err.str()};
}

std::string tempFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps the bytes as given on platforms that translate line ends. The stream is a
    // temporary, so it is closed, and the content written out, before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string tempFile(const std::string& name, const Bytes& bytes) {
    // The string is built from a range and not from a C string, so zero bytes in the middle of a
    // file are kept.
    return tempFile(name, std::string(bytes.begin(), bytes.end()));
}

// Holds the edge values of each kind: both ends of the 32-bit integer range, the lowest finite
// single, a number near the smallest single above zero, escapes and a surrogate pair, and a null
// inside a list of lists. NaN and the infinities are strings because JSON has no number for them.
// It is compared whole with a dump, so a field that the dump writes has to be spelled out here,
// even when it is zero or empty.
constexpr const char* DOCUMENT = R"({
  "$dynamic": "MbsScene",
  "value": {
    "$type": "MbsScene",
    "retainAtlases": true, "depth": -2147483648, "description": "Café \u2603 \ud83d\ude80", "eventSnippetID": 2147483647,
    "extendedHeight": 0, "extendedWidth": 0, "extendedX": 0, "extendedY": 0, "format": "",
    "gravityX": 0.1, "gravityY": -3.4028234663852886e+38, "height": 0, "id": 0, "name": "a\"b\\c\n",
    "revision": "", "savecount": 0, "tileDepth": 0, "tileHeight": 0, "tileWidth": 0, "type": "", "width": 1,
    "actorInstances": {"$list": "MbsActorInstance", "items": [
      {"$type": "MbsActorInstance", "angle": 1.0e-45, "aid": 1, "customized": false, "groupID": 3, "id": 4,
       "name": "", "scaleX": 1.5, "scaleY": 1.0, "x": 0, "y": 0, "z": 0, "orderInLayer": 0, "snippets": null}]},
    "atlasMembers": {"$list": "list", "items": [null, {"$list": "float", "items": [0.5]}, {"$list": "integer", "items": [1, -1]}]},
    "layers": {"$list": "dynamic", "items": [
      {"$dynamic": "boolean", "value": true},
      {"$dynamic": "integer", "value": -7},
      {"$dynamic": "float", "value": "NaN"},
      {"$dynamic": "float", "value": "Infinity"},
      {"$dynamic": "float", "value": "-Infinity"},
      {"$dynamic": "float", "value": 3.0},
      {"$dynamic": "string", "value": "x"},
      {"$dynamic": "list", "value": null},
      {"$dynamic": "list", "value": {"$list": "boolean", "items": [true, false]}},
      {"$dynamic": "MbsCircle", "value": {"$type": "MbsCircle", "position": {"$type": "MbsPoint", "x": 1.0, "y": 2.0}, "radius": 3.0}}
    ]},
    "joints": null, "regions": null, "snippets": null, "terrain": null, "terrainRegions": null
  }
})";

TEST(MbsTool, BuildThenDumpGivesTheDocumentBack) {
    const auto json = MbsJson::parse(DOCUMENT);
    const auto dumped = MbsDumper::dump(MbsBuilder::build(json));
    // Compares parsed values, which says nothing about how a number is spelled; the text searches
    // below cover that.
    EXPECT_EQ(dumped, json) << dumped.dump(2);
    // Floats print as the shortest decimal of the single.
    const std::string text = dumped.dump();
    // The comma closes the number, so 0.10000000149, the single widened to a double, would not
    // match.
    EXPECT_NE(text.find("\"gravityX\":0.1,"), std::string::npos);
    EXPECT_NE(text.find("\"scaleX\":1.5,"), std::string::npos);
    EXPECT_NE(text.find("\"value\":\"-Infinity\""), std::string::npos);
}

TEST(MbsTool, DumpOfAWriterMadeFileBuildsBackToTheSameDump) {
    // Starts from bytes made by the fixtures, not from JSON. The attribute nests a list inside a
    // map, and the two layers are of different kinds, so dynamic values are followed through
    // several levels.
    fx::Scene scene{
        .name = "S",
        .layers = {fx::Layer{.id = 1}, fx::ColorBackground{-2}},
        .actors = {{.aid = 1, .snippets = {{2, true, {{0, "map", fx::ValueMap{{"k", fx::ValueList{1}}}}}}}}},
        .joints = {{.kind = fx::Joint::Hinge}},
        .regions = {{}},
        .terrain = {{{1, 1}, {{0, 0}}}}};
    const auto first = MbsDumper::dump(fx::sceneFile(scene));
    // Compares dumps and not bytes, so the builder is free to place its blocks differently from
    // the fixtures.
    EXPECT_EQ(MbsDumper::dump(MbsBuilder::build(first)), first);
    const auto game = MbsDumper::dump(fx::gameFile({.atlases = {{1}}, .gameAttributes = {{"a", 1.25}}}));
    EXPECT_EQ(MbsDumper::dump(MbsBuilder::build(game)), game);
}

TEST(MbsTool, CommandWritesAndDumpsFiles) {
    const std::string json = tempFile("tool-doc.json", std::string(DOCUMENT));
    const std::string out = ::testing::TempDir() + "tool-doc.mbs";
    const auto built = run({"build", json, out});
    EXPECT_EQ(built.status, 0) << built.err;
    const auto dumped = run({"dump", out});
    EXPECT_EQ(dumped.status, 0) << dumped.err;
    // Both sides are parsed again, so the layout of the printed text doesn't matter.
    EXPECT_EQ(MbsJson::parse(dumped.out), MbsJson::parse(DOCUMENT));
    EXPECT_EQ(run({}).status, 2);
    // A known command without its file counts as wrong usage, like no command at all, and not as a
    // failed read.
    EXPECT_EQ(run({"dump"}).status, 2);
    EXPECT_EQ(run({"frobnicate", "x"}).err.substr(0, 6), "usage:");
}

// Makes a list whose single element is the list itself. A block starts with its length and element
// typecode, eight bytes together, so the element's typecode goes to block + 8 and its payload to
// block + 12. That payload is the block's own address, and following it never reaches an end.
Bytes selfContainingList() {
    auto writer = fx::newWriter();
    auto list = std::make_shared<tindral::mbs::io::MbsDynamicList>(writer);
    const std::int32_t block = list->allocateNew(1);
    writer->writeTypecode(block + 8, MbsTypes::LIST);
    writer->writeInt(block + 12, block);
    writer->setRoot(std::shared_ptr<tindral::mbs::io::MbsObject>(list));
    return writer->finish();
}

// Many values pointing at one shared list: a small file, an enormous dump.
Bytes sharedLists() {
    auto writer = fx::newWriter();
    auto inner = std::make_shared<tindral::mbs::io::MbsDynamicList>(writer);
    inner->allocateNew(300);
    for (int k = 0; k < 300; ++k) inner->writeObject(k);
    auto outer = std::make_shared<tindral::mbs::io::MbsDynamicList>(writer);
    outer->allocateNew(300);
    // Each element stores the address of the same inner block. The file holds 600 elements, but a
    // dump would print 300 times 300, or 90000, inner values. There is no cycle and little depth,
    // so a limit on nesting alone would not stop it.
    for (int k = 0; k < 300; ++k) outer->writeObject(std::shared_ptr<tindral::mbs::io::MbsObject>(inner));
    writer->setRoot(std::shared_ptr<tindral::mbs::io::MbsObject>(outer));
    return writer->finish();
}

TEST(MbsTool, DamagedFilesAreReportedNotCrashedOn) {
    const Bytes good = fx::sceneFile({.name = "S", .actors = {{}}});
    Bytes wrongVersion = good;
    // The version is the first word of the file, and good files carry 1.
    patchInt(wrongVersion, 0, 2);
    Bytes badTypecode = good;
    // Four header words of four bytes come before the root, so its typecode is at 16.
    patchInt(badTypecode, 16, 4000);
    struct Case {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, "mbs: Can't read mbs. Wrong version."},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "mbs: Can't read mbs. Wrong version."},
        {"truncated", Bytes(good.begin(), good.begin() + 60), "mbs: Can't read mbs. Bad string table at "},
        {"wrong version", wrongVersion, "mbs: Can't read mbs. Wrong version."},
        {"bad typecode", badTypecode, "mbs: Can't read mbs. Bad typecode 4000 at 16."},
        {"self-containing list", selfContainingList(), "mbs: Can't read mbs. Values nested too deeply."},
        {"shared lists", sharedLists(), "mbs: Can't read mbs. More values than the file can hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = run({"dump", tempFile("damaged.mbs", c.bytes)});
        EXPECT_EQ(result.status, 1);
        // Nothing may reach the output for a damaged file, not even the part that was read before
        // the damage.
        EXPECT_EQ(result.out, "");
        // substr shortens itself to what is there, so a message that is too short fails the
        // comparison and does not throw.
        EXPECT_EQ(result.err.substr(0, c.error.size()), c.error) << result.err;
    }
    const auto missing = run({"dump", ::testing::TempDir() + "no-such-file.mbs"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.substr(0, 15), "mbs: Can't open");
}

TEST(MbsTool, BuildRefusesDocumentsThatAreNotFiles) {
    struct Case {
        const char* json;
        std::string error;
    } cases[] = {
        {"{", "mbs: "},
        {R"({"$dynamic": "MbsNothing", "value": 1})", "mbs: Unknown type MbsNothing"},
        {R"({"$dynamic": "integer", "value": 4294967296})", "mbs: Integer out of range"},
        {R"({"$dynamic": "integer", "value": 1.5})", "mbs: An integer must be a whole number"},
        {R"({"$dynamic": "dynamic", "value": 1})", "mbs: A dynamic value can't be of type dynamic"},
        {R"({"$dynamic": "MbsPoint", "value": {"$type": "MbsPoint", "z": 1}})", "mbs: Unknown field z of MbsPoint"},
        {R"({"$dynamic": "MbsPoint", "value": {"$type": "MbsCircle"}})", "mbs: A record of type MbsCircle where"},
        {R"({"$dynamic": "list", "value": {"$list": "MbsPoint", "items": [1]}})", "mbs: A record must be"},
        {R"({"$dynamic": "list", "value": [1, 2]})", "mbs: A list must be"},
        {R"({"$dynamic": "float", "value": "fast"})", "mbs: A float must be a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result = run({"build", tempFile("bad.json", std::string(c.json)), ::testing::TempDir() + "bad.mbs"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.substr(0, c.error.size()), c.error) << result.err;
    }
}

}  // namespace
