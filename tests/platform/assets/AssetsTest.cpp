/*
 * Exercises asset lookup from manifest to decoded object against real files and symbolic links in
 * a temporary folder. Some tests drive an AssetLibrary directly; others go through the static
 * Assets functions, which find libraries by name below a root path, or through a Preloader that
 * fills a library's cache. Failures are expected to come back as null or false plus a trace line,
 * so many tests hold a TraceCapture around the calls and match its text. Assets, the sound and
 * image hooks and the decode counter are shared by the whole process: the fixture resets Assets
 * around each test, the hooks are put back by the test that sets them, and decode counts are
 * compared with a starting value.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Preloader.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/TempFolder.h"
#include "support/media/OggFixture.h"

using platform::AssetLibrary;
using platform::Assets;
using platform::AssetType;
using platform::Bytes;
using platform::Files;

namespace {

// Matches a substring of one captured line, so a prefix the trace adds, or a reason after the
// path, does not matter. Text split over two lines is not found.
bool anyLineHas(const rt::TraceCapture& capture, const std::string& text) {
    for (const auto& line : capture.lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// root/ holds the library; "secret" lies beside it, outside.
class AssetsTest : public ::testing::Test {
protected:
    // Builds the tree the manifest below describes, with deliberate gaps: sound-1.ogg is listed
    // but not written, unlisted.txt is written but not listed, and the png holds plain text. Tests
    // that need a real picture or sound write it over these.
    void SetUp() override {
        root = dir / "root/";
        for (const char* folder : {"root/assets/data", "root/assets/graphics/4x", "root/assets/sfx", "root/manifest"})
            ASSERT_TRUE(Files::createDirectories(dir / folder));
        // The explicit length keeps the embedded zero byte; without it the string would end after
        // MBS, at 3 bytes instead of the 6 the manifest states.
        write("root/assets/data/game.mbs", std::string("MBS\0\1\2", 6));
        // The accented letter takes two bytes in UTF-8, so this file is 5 bytes long; the
        // preloader's progress totals count on that.
        write("root/assets/data/notes.txt", "caf\xc3\xa9");
        write("root/assets/data/unlisted.txt", "not in the manifest");
        write("root/assets/graphics/4x/sprite-1-0.png", "not really a png");
        write("secret", "outside the root");
        // A link's target is resolved from the folder that holds the link: three steps up from
        // root/assets/data is the temporary folder, where secret lies. The alias below resolves in
        // the same way to its neighbour notes.txt.
        ASSERT_EQ(::symlink("../../../secret", (dir / "root/assets/data/escape.txt").c_str()), 0);
        ASSERT_EQ(::symlink("notes.txt", (dir / "root/assets/data/alias.txt").c_str()), 0);
        // Libraries, root path and cache settings live in static state, so a test must not start
        // with what another one left behind.
        Assets::reset();
    }
    void TearDown() override { Assets::reset(); }

    // Paths are relative to the temporary folder, not to the library root, hence the root/ in
    // front of them. A failed ASSERT here returns from this helper and marks the test failed, but
    // the calling test goes on.
    void write(const std::string& path, const std::string& text) { ASSERT_TRUE(Files::writeText(dir / path, text)); }

    // Six entries, of which five are kept: the escaping link is refused on reading. Only game.mbs
    // states a size, and three entries ask for preloading.
    static std::string manifest() {
        return R"({
          "version": 1,
          "name": "default",
          "assets": [
            {"path": "assets/data/game.mbs", "type": "binary", "size": 6, "preload": true},
            {"path": "assets/data/notes.txt", "type": "text", "preload": true},
            {"path": "assets/data/alias.txt", "type": "text"},
            {"path": "assets/data/escape.txt", "type": "text"},
            {"path": "assets/graphics/4x/sprite-1-0.png", "type": "image"},
            {"path": "assets/sfx/sound-1.ogg", "type": "sound", "preload": true}
          ]
        })";
    }

    TempFolder dir;
    // Ends with a slash, so the tests can append a relative asset path directly.
    std::string root;
};

}  // namespace

// Covers paths that leave by their text and paths that leave through a link on disk. Both need
// checking, since assets/outside/secret looks harmless until its folder link is followed.
TEST_F(AssetsTest, PathsThatLeaveTheRootAreRefused) {
    // Folder links: one out of the root, one that stays inside, and one out found below a plain folder.
    ASSERT_EQ(::symlink("../..", (dir / "root/assets/outside").c_str()), 0);
    ASSERT_EQ(::symlink("data", (dir / "root/assets/same").c_str()), 0);
    // Four steps up from root/assets/graphics/4x pass graphics, assets and root and end in the
    // temporary folder, so up/secret names the outside file.
    ASSERT_EQ(::symlink("../../../..", (dir / "root/assets/graphics/4x/up").c_str()), 0);
    AssetLibrary library(root);
    // This library has no entries. Allowing unlisted paths leaves the root check to decide the
    // outcome; otherwise the good paths would fail as well.
    library.setAllowUnlisted(true);
    struct Case {
        const char* path;
        bool served;
    };
    // The rule is stricter than staying inside: assets/data/.. would come to root/assets, within
    // the root, and is still refused, as are backslashes, drive letters and the empty path. Single
    // dots and doubled slashes are accepted.
    const Case cases[] = {
        {"assets/data/notes.txt", true},    {"./assets/data/notes.txt", true},
        {"assets/data/alias.txt", true},  // a link that stays inside
        {"assets/data/escape.txt", false},  {"../secret", false},
        {"assets/../../secret", false},     {"assets/data/..", false},
        {"/etc/hostname", false},           {"assets\\data\\notes.txt", false},
        {"C:/Windows/win.ini", false},      {"", false},
        {"assets/outside/secret", false},   {"assets/same/notes.txt", true},
        {"assets/./same//notes.txt", true}, {"assets/graphics/4x/up/secret", false},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps a refusal traced for an earlier path from satisfying
        // the check for this one.
        rt::TraceCapture capture;
        auto text = library.getText(c.path);
        EXPECT_EQ(text.has_value(), c.served) << c.path;
        EXPECT_EQ(library.exists(c.path), c.served) << c.path;
        if (c.served) {
            // The served paths are different spellings of, or links to, the same notes.txt, so one
            // expected text fits them.
            EXPECT_EQ(*text, "caf\xc3\xa9") << c.path;
        } else {
            // The trace repeats the path as the caller wrote it, not a normalised form.
            EXPECT_TRUE(anyLineHas(capture, "Refused asset path outside the library root: " + std::string(c.path)))
                << c.path << "\n"
                << capture.text();
        }
    }
    rt::TraceCapture capture;
    // Registering an asset by hand passes the same check as a lookup, even while unlisted paths
    // are allowed.
    EXPECT_FALSE(library.addAsset({"../secret", AssetType::TEXT, 0, false}));
    EXPECT_TRUE(anyLineHas(capture, "Refused asset path outside the library root: ../secret"));
}

// Shows that the manifest, not the disk, decides what exists, while reading still needs the file.
TEST_F(AssetsTest, ManifestListsWhatTheLibraryServes) {
    rt::TraceCapture capture;
    std::string error;
    auto library = AssetLibrary::fromManifest(manifest(), root, &error);
    ASSERT_TRUE(library) << error;
    EXPECT_EQ(library->name(), "default");
    // The escaping link is refused while the manifest is read.
    EXPECT_TRUE(anyLineHas(capture, "Refused asset path outside the library root: assets/data/escape.txt"));
    // The list keeps the manifest's order and includes the sound although its file is absent,
    // because reading a manifest does not drop entries for missing files.
    EXPECT_EQ(library->list(),
              (std::vector<std::string>{"assets/data/game.mbs", "assets/data/notes.txt", "assets/data/alias.txt",
                                        "assets/graphics/4x/sprite-1-0.png", "assets/sfx/sound-1.ogg"}));

    EXPECT_EQ(library->getBytes("assets/data/game.mbs"), (Bytes{'M', 'B', 'S', 0, 1, 2}));
    EXPECT_EQ(library->getText("assets/data/notes.txt"), "caf\xc3\xa9");
    EXPECT_TRUE(library->exists("assets/graphics/4x/sprite-1-0.png", AssetType::IMAGE));
    // Any listed asset can be read as raw bytes, so an image also counts as BINARY; asking for
    // another specific type, such as SOUND, fails.
    EXPECT_TRUE(library->exists("assets/graphics/4x/sprite-1-0.png", AssetType::BINARY));
    EXPECT_FALSE(library->exists("assets/graphics/4x/sprite-1-0.png", AssetType::SOUND));
    // True with no file on disk: the answer comes from the listing.
    EXPECT_TRUE(library->exists("assets/sfx/sound-1.ogg", AssetType::SOUND));

    // The refusal of escape.txt was traced into this capture too; clearing it lets the count below
    // start from zero.
    capture.clear();
    // On disk but not listed; listed but not on disk.
    EXPECT_FALSE(library->exists("assets/data/unlisted.txt"));
    EXPECT_FALSE(library->getText("assets/data/unlisted.txt"));
    EXPECT_FALSE(library->getBytes("assets/sfx/sound-1.ogg"));
    // Three calls but two lines: exists answers false silently, while getText and getBytes each
    // trace their miss.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(anyLineHas(capture, "Asset not found: assets/data/unlisted.txt"));
    EXPECT_TRUE(anyLineHas(capture, "Asset not found: assets/sfx/sound-1.ogg"));
}

// These faults concern the manifest as a whole, so no library is made and the reason goes to the
// error string. Faults in single entries are handled differently, as the next test shows.
TEST_F(AssetsTest, UnusableManifestsAreClearErrors) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The version must be a number that is supported: 2 is refused, and so is the text "1". A
    // manifest without a version passes that check, since {} is reported for its missing list
    // instead.
    const Case cases[] = {
        {"", "is not valid JSON"},
        {"{\"assets\": [", "is not valid JSON"},
        {"[1, 2]", "is not a JSON object"},
        {"{}", "has no \"assets\" list"},
        {"{\"assets\": {\"a\": 1}}", "has no \"assets\" list"},
        {"{\"version\": 2, \"assets\": []}", "has an unsupported version"},
        {"{\"version\": \"1\", \"assets\": []}", "has an unsupported version"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetLibrary::fromManifest(c.text, root, &error, "m.json")) << c.text;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the manifest name given as the last argument.
        EXPECT_EQ(error.rfind("Asset manifest m.json ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(AssetLibrary::fromManifestFile(dir / "missing.json", root, &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// A bad entry costs only itself: the rest of the list is still read and the library is made.
TEST_F(AssetsTest, MalformedEntriesAreSkippedWithATrace) {
    rt::TraceCapture capture;
    auto library = AssetLibrary::fromManifest(R"({"assets": [
        7,
        {"type": "text"},
        {"path": 12},
        {"path": "assets/data/notes.txt", "type": "video"},
        {"path": "assets/data/notes.txt", "type": 3},
        {"path": "assets/data/notes.txt", "size": -4},
        {"path": "assets/data/notes.txt", "size": 1.5},
        {"path": "assets/data/notes.txt", "preload": "yes"},
        {"path": "../secret"},
        {"path": "assets/data/game.mbs", "future": {"nested": [1, 2]}},
        {"path": "assets/data/game.mbs"}
    ]})",
                                              root, nullptr, "m.json");
    ASSERT_TRUE(library);
    // Of the eleven entries the tenth is kept, its unknown key "future" being ignored. The
    // eleventh repeats the path and is traced as a duplicate, not listed again.
    EXPECT_EQ(library->list(), std::vector<std::string>{"assets/data/game.mbs"});
    // The entry names no type, so it falls back to BINARY.
    EXPECT_EQ(library->find("assets/data/game.mbs")->type, AssetType::BINARY);
    // Entries are numbered from 1, so the bare 7 is entry 1. Nine skipped entries and one
    // duplicate give ten lines, in manifest order.
    const char* expected[] = {
        "entry 1 skipped: not an object",
        "entry 2 skipped: no \"path\" text",
        "entry 3 skipped: no \"path\" text",
        "entry 4 skipped: unknown type \"video\" of assets/data/notes.txt",
        "entry 5 skipped: unknown type 3 of assets/data/notes.txt",
        "entry 6 skipped: \"size\" of assets/data/notes.txt is not a byte count",
        "entry 7 skipped: \"size\" of assets/data/notes.txt is not a byte count",
        "entry 8 skipped: \"preload\" of assets/data/notes.txt is not true or false",
        "entry 9 skipped: path ../secret leaves the library root",
        "Asset listed twice: assets/data/game.mbs",
    };
    // Must be an ASSERT: the loop below indexes the captured lines by the expected count and would
    // run past the end if there were fewer.
    ASSERT_EQ(capture.lines().size(), std::size(expected)) << capture.text();
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NE(capture.lines()[i].find(expected[i]), std::string::npos) << capture.lines()[i];
}

// A manifest in the plain form the tools write reads as the same text does when it needs the general JSON reader:
// its twin has one key written with an escape, which only the general reader takes.
TEST_F(AssetsTest, APlainManifestReadsAsTheGeneralReaderReadsIt) {
    // Beyond well-formed text, the cases cover reordered keys, odd white space, unsupported
    // versions, a missing list and broken JSON such as a trailing comma, truer and 012. The size
    // 9999999999999999999 exceeds a signed 64-bit integer but fits an unsigned one.
    const char* cases[] = {
        R"({"version": 1, "name": "default", "allowUnlisted": true, "assets": [
            {"path": "assets/data/game.mbs", "type": "binary", "size": 6, "preload": true},
            {"preload": false, "size": 0, "type": "text", "path": "assets/data/notes.txt"},
            {"path": "assets/data/notes.txt"},
            {"path": "", "type": "text"},
            {"type": "image"},
            {},
            {"path": "assets/graphics/4x/sprite-1-0.png", "type": "picture"},
            {"path": "../secret", "type": "text"},
            {"path": "assets/data/escape.txt", "type": "text"},
            {"path": "assets/sfx/sound-1.ogg", "type": "sound", "size": 9999999999999999999, "preload": true}
        ]})",
        "{\"assets\":[]}",
        " \r\n\t{ \"assets\" : [ { \"path\" : \"assets/data/game.mbs\" } ] , \"name\" : \"x y\" } \n",
        R"({"version": 3, "assets": []})",
        R"({"version": 0, "assets": []})",
        R"({"name": "no list"})",
        R"({"assets": [{"path": "assets/data/game.mbs"}]} trailing)",
        R"({"assets": [{"path": "assets/data/game.mbs"},]})",
        R"({"assets": [{"path": "assets/data/game.mbs", "preload": truer}]})",
        R"({"assets": [{"path": "assets/data/game.mbs", "size": 012}]})",
    };
    // Holds what a caller can observe of a read. The defaulted comparison covers every field, so a
    // difference in the wording or order of traces counts as a disagreement too.
    struct Outcome {
        bool made = false;
        std::string error, name, traces;
        std::vector<std::string> list;
        std::vector<std::tuple<AssetType, std::uint64_t, bool>> entries;
        bool operator==(const Outcome&) const = default;
    };
    auto read = [&](const std::string& text) {
        Outcome out;
        rt::TraceCapture capture;
        auto library = AssetLibrary::fromManifest(text, root, &out.error, "m.json");
        out.traces = capture.text();
        // A failed read leaves the library fields at their defaults, so two failures are compared
        // by their error and traces.
        if (!library) return out;
        out.made = true;
        out.name = library->name();
        out.list = library->list();
        for (const auto& path : out.list) {
            const auto* asset = library->find(path);
            out.entries.emplace_back(asset->type, asset->size, asset->preload);
        }
        // The unlisted file exists on disk, so it is found exactly when the text turns
        // allowUnlisted on. The twin keeps that key unchanged, so the same search works for both.
        EXPECT_EQ(library->exists("assets/data/unlisted.txt"), text.find("allowUnlisted") != std::string::npos);
        return out;
    };
    for (const std::string text : cases) {
        std::string twin = text;
        // Picks a key to escape: "assets" where there is one, else "name". The closing quote in
        // the search keeps it from stopping at a path such as "assets/data/game.mbs".
        const auto at = twin.find("\"assets\"") != std::string::npos ? twin.find("\"assets\"") : twin.find("\"name\"");
        ASSERT_NE(at, std::string::npos) << text;
        twin.replace(at + 1, 1, twin[at + 1] == 'a' ? "\\u0061" : "\\u006e");
        const Outcome plain = read(text), general = read(twin);
        EXPECT_TRUE(plain == general) << text << "\n"
                                      << plain.error << " / " << general.error << "\n"
                                      << plain.traces << " / " << general.traces;
    }
    // The first case lists what it should, so the two readers agree on something.
    const Outcome first = read(cases[0]);
    // Three of ten entries remain: the second notes.txt is a duplicate, three lack a usable path,
    // one has an unknown type and two lead outside the root. The sound stays in spite of its huge
    // size.
    EXPECT_EQ(first.list,
              (std::vector<std::string>{"assets/data/game.mbs", "assets/data/notes.txt", "assets/sfx/sound-1.ogg"}));
}

// Follows a library name to its manifest: by default manifest/NAME.json below the root path,
// unless a path was set for that name.
TEST_F(AssetsTest, LibrariesLoadByNameFromTheRootPath) {
    write("root/manifest/default.json", manifest());
    Assets::setRootPath(root);
    {
        rt::TraceCapture capture;
        // Setting the root path loads nothing, so a lookup before loadLibrary misses.
        EXPECT_FALSE(Assets::getText("assets/data/notes.txt"));
        EXPECT_TRUE(anyLineHas(capture, "Asset not found: assets/data/notes.txt"));
    }
    auto library = Assets::loadLibrary("default");
    ASSERT_TRUE(library);
    EXPECT_TRUE(Assets::hasLibrary("default"));
    // A second load hands back the library already registered instead of reading the manifest
    // again into a new object.
    EXPECT_EQ(Assets::loadLibrary("default"), library);
    EXPECT_EQ(Assets::getText("assets/data/notes.txt"), "caf\xc3\xa9");
    // The part before the colon names the library; without it the lookup goes to the one called
    // default.
    EXPECT_EQ(Assets::getText("default:assets/data/notes.txt"), "caf\xc3\xa9");
    EXPECT_TRUE(Assets::exists("assets/data/game.mbs"));
    EXPECT_FALSE(Assets::exists("assets/data/unlisted.txt"));

    // An explicit library path wins over the default location.
    write("root/other.json", R"({"assets": [{"path": "assets/data/unlisted.txt", "type": "text"}]})");
    Assets::setLibraryPath("extra", root + "other.json");
    ASSERT_TRUE(Assets::loadLibrary("extra"));
    EXPECT_EQ(Assets::getText("extra:assets/data/unlisted.txt"), "not in the manifest");

    rt::TraceCapture capture;
    // The trace wraps the manifest reader's own message, so it shows which file was tried for the
    // name.
    EXPECT_FALSE(Assets::loadLibrary("absent"));
    EXPECT_TRUE(anyLineHas(
        capture, "Cannot load asset library absent: Asset manifest " + root + "manifest/absent.json cannot be read"))
        << capture.text();
}

// Loads one good library and one that is absent, to show that neither a missing library nor a
// missing file keeps the preloader from completing.
TEST_F(AssetsTest, PreloaderReportsProgressCachesAndCompletesOnce) {
    write("root/manifest/default.json", manifest());
    Assets::setRootPath(root);
    platform::Preloader preloader;
    std::vector<std::pair<int, int>> progress;
    int completions = 0;
    preloader.addProgressListener(
        [&](std::int32_t loaded, std::int32_t total) { progress.emplace_back(loaded, total); });
    preloader.addCompleteListener([&] { ++completions; });
    preloader.addLibraryName("default");
    preloader.addLibraryName("absent");

    rt::TraceCapture capture;
    preloader.load();
    // The second call must repeat nothing: the single completion and the four progress steps below
    // would otherwise double.
    preloader.load();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(preloader.complete());
    // game.mbs (6, from the manifest), notes.txt (5, from the file), the missing sound (0); in path order.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 11}, {6, 11}, {11, 11}, {11, 11}}));
    // Failures surface as traces. In the steps above the missing sound still gets its own report,
    // which is why (11, 11) appears twice: 0, then 6, then 6 + 5, then + 0.
    EXPECT_TRUE(anyLineHas(capture, "Cannot load asset library absent"));
    EXPECT_TRUE(anyLineHas(capture, "Asset not found: assets/sfx/sound-1.ogg"));

    auto library = Assets::getLibrary("default");
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->isCached("assets/data/notes.txt"));
    // Changing the file behind the cache tells the two sources apart: the old text proves the
    // cache answered, and the new text after clearCache proves the disk was read again.
    write("root/assets/data/notes.txt", "changed");
    EXPECT_EQ(Assets::getText("assets/data/notes.txt"), "caf\xc3\xa9");
    Assets::clearCache();
    EXPECT_EQ(Assets::getText("assets/data/notes.txt"), "changed");
}

// A sound loader reports failure by throwing and an image decoder by returning null. The library
// turns both into a null result with a trace, so neither reaches the caller as an exception.
TEST_F(AssetsTest, UndecodableImagesAndSoundsAreTracedNulls) {
    // The file has to be there for the replaced loader to be called; a missing one ends earlier as
    // not found.
    write("root/assets/sfx/sound-1.ogg", "not vorbis");
    auto library = AssetLibrary::fromManifest(manifest(), root);
    ASSERT_TRUE(library);
    std::vector<std::pair<std::string, bool>> loads;
    AssetLibrary::setSoundLoader([&](const std::string& file, bool streamed) -> std::shared_ptr<platform::Sound> {
        // Records the full file path and the streaming flag: getSound asks for false, getMusic for
        // true.
        loads.emplace_back(file, streamed);
        throw rt::TextError("not an Ogg Vorbis stream");
    });
    AssetLibrary::setImageDecoder([](const Bytes&) { return std::shared_ptr<platform::BitmapData>(); });

    rt::TraceCapture capture;
    EXPECT_FALSE(library->getSound("assets/sfx/sound-1.ogg"));
    EXPECT_FALSE(library->getMusic("assets/sfx/sound-1.ogg"));
    EXPECT_FALSE(library->getBitmapData("assets/graphics/4x/sprite-1-0.png"));
    // A failed load is not remembered as a cached result.
    EXPECT_FALSE(library->isCached("assets/sfx/sound-1.ogg"));
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, bool>>{{root + "assets/sfx/sound-1.ogg", false},
                                                                {root + "assets/sfx/sound-1.ogg", true}}));
    // For a sound the thrown text follows the path; the decoder's null carries no reason, so the
    // image line ends at the path.
    EXPECT_TRUE(anyLineHas(capture, "Asset is not a usable sound: assets/sfx/sound-1.ogg: not an Ogg Vorbis stream"));
    EXPECT_TRUE(anyLineHas(capture, "Asset is not a usable image: assets/graphics/4x/sprite-1-0.png"));
    // The hooks are static and the sound loader refers to this test's local list, so they must be
    // cleared before the test returns.
    AssetLibrary::setSoundLoader(nullptr);
    AssetLibrary::setImageDecoder(nullptr);
}

// The cache applies when three things agree: the call's own flag, the global switch and an entry
// kept from an earlier lookup. Each is varied here in turn.
TEST_F(AssetsTest, ImagesDecodeAndFollowTheCacheFlag) {
    platform::BitmapData picture(2, 2, true, 0x80FF0000);
    // One pixel differs from the fill, so reading it back at (1, 1) shows that the picture was
    // really decoded from the file.
    picture.setPixel32(1, 1, 0xFF00FF00);
    ASSERT_TRUE(Files::writeBytes(dir / "root/assets/graphics/4x/sprite-1-0.png", picture.encodePNG()));
    write("root/manifest/default.json", manifest());
    Assets::setRootPath(root);
    ASSERT_TRUE(Assets::loadLibrary("default"));
    const std::string path = "assets/graphics/4x/sprite-1-0.png";

    auto cached = Assets::getBitmapData(path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width(), 2);
    EXPECT_EQ(cached->getPixel32(1, 1), 0xFF00FF00u);
    // Compares pointers: a cached lookup returns the same object, so callers share its pixels.
    EXPECT_EQ(Assets::getBitmapData(path), cached);
    // Uncached: neither taken from the cache nor put in it.
    auto fresh = Assets::getBitmapData(path, false);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, cached);
    Assets::clearCache();
    auto uncached = Assets::getBitmapData(path, false);
    // The variable cached still owns the old picture, so a new object cannot reuse its address and
    // the comparison is meaningful. The next line shows that this lookup did not refill the
    // emptied cache.
    EXPECT_NE(uncached, cached);
    EXPECT_FALSE(Assets::getLibrary("default")->isCached(path));
    Assets::setCacheEnabled(false);
    // With the switch off, even a lookup that leaves its flag at the default stores nothing.
    Assets::getBitmapData(path);
    EXPECT_FALSE(Assets::getLibrary("default")->isCached(path));
    Assets::setCacheEnabled(true);

    // A cut-off file is a traced null.
    auto bytes = picture.encodePNG();
    // Half of the encoded bytes still begin like a PNG but cannot give a whole picture.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(Files::writeBytes(dir / "root/assets/graphics/4x/sprite-1-0.png", bytes));
    rt::TraceCapture capture;
    // Passing false keeps a cached picture from answering in place of the damaged file.
    EXPECT_FALSE(Assets::getBitmapData(path, false));
    EXPECT_TRUE(anyLineHas(capture, "Asset is not a usable image: " + path)) << capture.text();
}

// Preloaded pictures and sounds are decoded once, before the game starts: every later lookup, cached or not, is
// served without decoding, and an uncached one still gets an object of its own to dispose of or close.
TEST_F(AssetsTest, PreloadedPicturesAndSoundsAreNeverDecodedAgain) {
    platform::BitmapData picture(2, 2, true, 0xFF336699);
    ASSERT_TRUE(Files::writeBytes(dir / "root/assets/graphics/4x/sprite-1-0.png", picture.encodePNG()));
    fixtures::writeFile(root + "assets/sfx/sound-1.ogg", fixtures::oggTone({.seconds = 0.25}));
    write("root/manifest/default.json", manifest());
    Assets::setRootPath(root);
    platform::Preloader preloader;
    std::vector<std::pair<int, int>> progress;
    preloader.addProgressListener(
        [&](std::int32_t loaded, std::int32_t total) { progress.emplace_back(loaded, total); });
    // A marked folder stands for every listed asset under it.
    preloader.addLibraryListener([](AssetLibrary& library) { library.preload["assets/graphics/"] = true; });
    preloader.addLibraryName("default");
    // The counter runs on across tests, so only differences from this value mean anything.
    const auto before = AssetLibrary::decodeCount();
    preloader.load();
    // Two decodes, the picture and the sound; the binary and text files add none.
    EXPECT_EQ(AssetLibrary::decodeCount(), before + 2);
    // Progress comes after each asset: the data, the picture, the sound.
    EXPECT_EQ(progress.size(), 5u);

    const std::string sheet = "assets/graphics/4x/sprite-1-0.png", clip = "assets/sfx/sound-1.ogg";
    auto first = Assets::getBitmapData(sheet, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getPixel32(1, 1), 0xFF336699u);
    // Disposing of the first copy must not touch the kept picture. The second lookup proves it: a
    // different object with its pixels intact. The sound below is checked the same way with close.
    first->dispose();
    auto second = Assets::getBitmapData(sheet, false);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPixel32(1, 1), 0xFF336699u);
    EXPECT_EQ(Assets::getBitmapData(sheet), Assets::getBitmapData(sheet));

    auto sound = Assets::getSound(clip, false);
    ASSERT_TRUE(sound);
    // A quarter of a second is 250 milliseconds, with 2 allowed for rounding.
    EXPECT_NEAR(sound->length(), 250, 2);
    sound->close();
    auto again = Assets::getSound(clip, false);
    ASSERT_TRUE(again);
    EXPECT_NE(again, sound);
    EXPECT_NEAR(again->length(), 250, 2);
    EXPECT_EQ(AssetLibrary::decodeCount(), before + 2);
    // A caller that only reads the picture is handed the kept one itself, not a copy.
    EXPECT_EQ(Assets::readBitmapData(sheet, false), Assets::getBitmapData(sheet));
    EXPECT_EQ(AssetLibrary::decodeCount(), before + 2);

    // Not preloaded: decoded on each uncached lookup, as before, and not kept for a reader either.
    Assets::clearCache();
    Assets::getBitmapData(sheet, false);
    EXPECT_EQ(AssetLibrary::decodeCount(), before + 3);
    auto read = Assets::readBitmapData(sheet, false);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getPixel32(1, 1), 0xFF336699u);
    EXPECT_EQ(AssetLibrary::decodeCount(), before + 4);
    EXPECT_FALSE(Assets::getLibrary("default")->isCached(sheet));
}

// Loads a real Ogg file without a preloader, straight from the library.
TEST_F(AssetsTest, SoundsDecodeWholeAndMusicStreamsByDefault) {
    fixtures::writeFile(root + "assets/sfx/sound-1.ogg", fixtures::oggTone({.seconds = 0.25}));
    auto library = AssetLibrary::fromManifest(manifest(), root);
    ASSERT_TRUE(library);
    auto sound = library->getSound("assets/sfx/sound-1.ogg");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->length(), 250, 2);
    // The default lookup caches, so the same object returns.
    EXPECT_EQ(library->getSound("assets/sfx/sound-1.ogg"), sound);
    auto music = library->getMusic("assets/sfx/sound-1.ogg");
    ASSERT_TRUE(music);
    // Music is a separate object even for the same path: the decoded sound already in the cache is
    // not handed out for it.
    EXPECT_NE(music, sound);
    EXPECT_NEAR(music->length(), 250, 2);
}
