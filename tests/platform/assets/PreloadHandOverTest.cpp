#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/assets/Assets.h"
#include "platform/assets/Preloader.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/TempFolder.h"

using platform::AssetLibrary;
using platform::Assets;
using platform::BitmapData;
using platform::Files;

namespace {

constexpr int PICTURES = 40;
constexpr int BAD = 17;      // not a PNG
constexpr int MISSING = 23;  // listed, no file
constexpr int THROWS = 30;   // the installed decoder throws a text error on it

std::string picturePath(int i) {
    // Zero-padded, so that the preload's path order is the pictures' order.
    std::string n = std::to_string(i);
    return "assets/graphics/4x/sprite-" + std::string(3 - n.size(), '0') + n + "-0.png";
}

// A library of pictures whose widths tell them apart; the first is by far the largest, so later ones finish first.
class PreloadHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir / "root/";
        ASSERT_TRUE(Files::createDirectories(dir / "root/assets/graphics/4x"));
        ASSERT_TRUE(Files::createDirectories(dir / "root/manifest"));
        std::string manifest = R"({"version": 1, "name": "default", "assets": [)";
        for (int i = 0; i < PICTURES; ++i) {
            if (i > 0) manifest += ",";
            manifest += R"({"path": ")" + picturePath(i) + R"(", "type": "image", "size": 1, "preload": true})";
            if (i == MISSING) continue;
            if (i == BAD) {
                ASSERT_TRUE(Files::writeText(root + picturePath(i), "not really a png"));
                continue;
            }
            const int width = i == 0 ? 1024 : i + 1;
            ASSERT_TRUE(
                Files::writeBytes(root + picturePath(i), BitmapData(width, 3, true, 0xFF000000u + i).encodePNG()));
        }
        manifest += "]}";
        ASSERT_TRUE(Files::writeText(root + "manifest/default.json", manifest));
        Assets::reset();
        Assets::setRootPath(root);
    }
    void TearDown() override {
        AssetLibrary::setImageDecoder(nullptr);
        Assets::reset();
    }

    TempFolder dir;
    std::string root;
};

// Preloads the library named "default": each trace with the number of assets handed over before it, that number at
// the end, and what was traced after the last.
struct PreloadRun {
    std::vector<std::pair<int, std::string>> traces;
    int steps = -1;
    std::string after;
};
PreloadRun preloadDefault() {
    platform::Preloader preloader;
    rt::TraceCapture capture;
    PreloadRun run;
    preloader.addProgressListener([&](std::int32_t, std::int32_t) {
        for (const auto& line : capture.lines()) run.traces.emplace_back(run.steps, line);
        capture.clear();
        ++run.steps;
    });
    preloader.addLibraryName("default");
    preloader.load();
    run.after = capture.text();
    return run;
}

std::size_t cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? std::size_t(CPU_COUNT(&set)) : 1;
}

}  // namespace

// However the workers finish, the pictures are handed over in the list's order: each failure is traced just before
// the progress of its own picture, with the text a lookup gives, and every other picture is kept whole.
TEST_F(PreloadHandOverTest, ResultsComeInListOrderWithFailuresInTheirPlace) {
    std::mutex lock;
    std::set<std::thread::id> threads;
    const struct Case {
        const char* name;
        bool installed;
        std::vector<std::pair<int, std::string>> traces;  // picture, text
    } cases[] = {
        {"PNG decoder",
         false,
         {{BAD, "Asset is not a usable image: " + picturePath(BAD) + ": Not a PNG image"},
          {MISSING, "Asset not found: " + picturePath(MISSING)}}},
        {"installed decoder",
         true,
         {{BAD, "Asset is not a usable image: " + picturePath(BAD)},
          {MISSING, "Asset not found: " + picturePath(MISSING)},
          {THROWS, "Asset is not a usable image: " + picturePath(THROWS) + ": no pictures today"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Assets::reset();
        Assets::setRootPath(root);
        threads.clear();
        if (c.installed) {
            // Slower the earlier the picture, so that the list's order is the reverse of the finishing order.
            AssetLibrary::setImageDecoder([&](const platform::Bytes& bytes) {
                auto image = BitmapData::decodePNG(bytes);
                {
                    std::lock_guard<std::mutex> hold(lock);
                    threads.insert(std::this_thread::get_id());
                }
                if (image && image->width() == THROWS + 1) throw rt::TextError("no pictures today");
                if (image) std::this_thread::sleep_for(std::chrono::microseconds(200 * (PICTURES - image->width())));
                return image;
            });
        } else {
            AssetLibrary::setImageDecoder(nullptr);
        }
        const auto [seen, step, after] = preloadDefault();
        ASSERT_EQ(seen.size(), c.traces.size()) << after;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, c.traces[i].first);
            EXPECT_NE(seen[i].second.find(c.traces[i].second), std::string::npos) << seen[i].second;
        }
        EXPECT_EQ(step, PICTURES);
        auto library = Assets::getLibrary("default");
        ASSERT_TRUE(library);
        for (int i = 0; i < PICTURES; ++i) {
            const bool failed = i == BAD || i == MISSING || (c.installed && i == THROWS);
            EXPECT_EQ(library->isCached(picturePath(i)), !failed) << i;
            if (failed) continue;
            auto picture = library->readBitmapData(picturePath(i));
            ASSERT_TRUE(picture) << i;
            EXPECT_EQ(picture->width(), i == 0 ? 1024 : i + 1);
            EXPECT_EQ(picture->getPixel32(0, 2), 0xFF000000u + i);
        }
        // Decoding is spread over the cores there are.
        if (c.installed && cores() > 1) {
            EXPECT_GT(threads.size(), 1u);
        }
    }
}

// A lookup of a preloaded picture that wants one of its own gets a picture over the kept pixels, not a copy: the
// run holds one copy of each. Whichever changes first takes pixels of its own, and the others keep theirs.
TEST_F(PreloadHandOverTest, UncachedLookupsShareTheKeptPixelsUntilOneChanges) {
    platform::Preloader preloader;
    preloader.addLibraryName("default");
    preloader.load();
    const std::string path = picturePath(5);
    auto kept = Assets::readBitmapData(path);
    ASSERT_TRUE(kept);
    auto first = Assets::getBitmapData(path, false);
    auto second = Assets::getBitmapData(path, false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first.get(), kept.get());
    const BitmapData& a = *first;
    const BitmapData& b = *second;
    EXPECT_EQ(a.data(), kept->data());
    EXPECT_EQ(b.data(), kept->data());

    first->setPixel32(0, 0, 0xFFFFFFFFu);
    EXPECT_NE(a.data(), kept->data());
    EXPECT_EQ(first->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(kept->getPixel32(0, 0), 0xFF000005u);
    EXPECT_EQ(second->getPixel32(0, 0), 0xFF000005u);
    second->dispose();
    EXPECT_EQ(kept->width(), 6);
    EXPECT_EQ(kept->getPixel32(5, 2), 0xFF000005u);

    // A change to the kept picture itself leaves what lookups were given as it was.
    auto third = Assets::getBitmapData(path, false);
    Assets::getBitmapData(path)->fillRect(kept->rect(), 0xFF00FF00u);
    EXPECT_EQ(third->getPixel32(1, 1), 0xFF000005u);
    EXPECT_EQ(kept->getPixel32(1, 1), 0xFF00FF00u);
}

// Effects decode beside the pictures when the built-in loader reads them, and are still handed over in the list's
// order; a loader a game installs is only ever called on the main thread, as its lookups call it.
TEST_F(PreloadHandOverTest, SoundsComeInListOrderAndAnInstalledLoaderStaysOnTheMainThread) {
    const std::string sound = "assets/sfx/sound-1.ogg";
    std::string manifest = R"({"version": 1, "name": "default", "assets": [)";
    manifest += R"({"path": ")" + sound + R"(", "type": "sound", "preload": true})";
    for (int i = 1; i <= 3; ++i)
        manifest += R"(, {"path": ")" + picturePath(i) + R"(", "type": "image", "size": 1, "preload": true})";
    manifest += "]}";
    ASSERT_TRUE(Files::createDirectories(dir / "root/assets/sfx"));
    ASSERT_TRUE(Files::writeText(root + sound, "not vorbis"));
    ASSERT_TRUE(Files::writeText(root + "manifest/default.json", manifest));
    const std::string unusable = "Asset is not a usable sound: " + sound;
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed loader" : "built-in loader");
        Assets::reset();
        Assets::setRootPath(root);
        std::vector<std::thread::id> callers;
        if (installed) {
            AssetLibrary::setSoundLoader([&](const std::string&, bool) -> std::shared_ptr<platform::Sound> {
                callers.push_back(std::this_thread::get_id());
                return nullptr;
            });
        } else {
            AssetLibrary::setSoundLoader(nullptr);
        }
        const auto [seen, step, after] = preloadDefault();
        AssetLibrary::setSoundLoader(nullptr);
        // The paths' order puts the pictures ("graphics") before the sound ("sfx").
        ASSERT_EQ(seen.size(), 1u) << after;
        EXPECT_EQ(seen[0].first, 3);
        EXPECT_NE(seen[0].second.find(unusable), std::string::npos) << seen[0].second;
        EXPECT_EQ(callers, installed ? std::vector<std::thread::id>{std::this_thread::get_id()}
                                     : std::vector<std::thread::id>{});
        auto library = Assets::getLibrary("default");
        ASSERT_TRUE(library);
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(library->isCached(picturePath(i))) << i;
        EXPECT_FALSE(library->isCached(sound));
    }
}
