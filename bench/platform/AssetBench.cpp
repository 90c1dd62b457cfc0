// Start-up's share of the asset layer: reading a large manifest into a library, which checks every listed path
// against the library's root. The files exist, spread over a few folders as the built game's are (graphics per
// scale, sounds, data), and one folder holds a link that stays inside. And its decoding of the game's pictures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngDecoder.h"
#include "platform/display/PngStream.h"
#include "runtime/Trace.h"

namespace {

namespace fs = std::filesystem;

constexpr int MOST_ENTRIES = 50000;
const char* const FOLDERS[] = {"assets/graphics/1x", "assets/graphics/4x", "assets/sfx", "assets/data"};

// The folder with its files, made once for the whole run and removed at exit.
const fs::path& assetFolder() {
    static const fs::path root = [] {
        std::string pattern = (fs::temp_directory_path() / "asset-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const fs::path folder(pattern);
        for (const char* sub : FOLDERS) fs::create_directories(folder / sub);
        for (int i = 0; i < MOST_ENTRIES; ++i) std::ofstream(folder / FOLDERS[i % 4] / ("file-" + std::to_string(i)));
        fs::create_directory_symlink("4x", folder / "assets/graphics/same");
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(assetFolder(), ignored);
        });
        return folder;
    }();
    return root;
}

std::string manifestOf(int entries) {
    std::string text = "{\"version\": 1, \"name\": \"default\", \"assets\": [";
    for (int i = 0; i < entries; ++i) {
        if (i > 0) text += ",\n";
        text += "{\"path\": \"" + std::string(FOLDERS[i % 4]) + "/file-" + std::to_string(i) +
                "\", \"type\": \"binary\", \"size\": 1, \"preload\": false}";
    }
    text += "]}";
    return text;
}

void BM_ManifestPathResolution(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string root = assetFolder().string() + "/";
    const std::string manifest = manifestOf(entries);
    rt::setTraceEnabled(false);
    for (auto _ : state) {
        auto library = platform::AssetLibrary::fromManifest(manifest, root);
        if (!library || library->list().size() != static_cast<std::size_t>(entries)) {
            state.SkipWithError("the manifest was not read whole");
            break;
        }
        benchmark::DoNotOptimize(library);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_ManifestPathResolution)->Arg(8778)->Arg(MOST_ENTRIES)->Unit(benchmark::kMillisecond);

// The built game's pictures at the scale of 4 (assets/graphics/4x beside this program), in name order.
const std::vector<std::vector<uint8_t>>& gamePictures() {
    static const std::vector<std::vector<uint8_t>> pictures = [] {
        std::error_code ec;
        const fs::path folder = fs::canonical("/proc/self/exe", ec).parent_path() / "assets/graphics/4x";
        std::vector<fs::path> paths;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".png") paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<std::vector<uint8_t>> bytes;
        for (const fs::path& path : paths) {
            std::ifstream in(path, std::ios::binary);
            bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }();
    return pictures;
}

// The whole set decoded one picture after another on one thread, as one start-up's workers decode it between
// them: by decodePNG, which reads the game's forms itself, or by Cairo's reader alone.
void decodeGamePictures(benchmark::State& state, bool throughCairo) {
    const auto& pictures = gamePictures();
    if (pictures.empty()) {
        state.SkipWithError("no pictures in assets/graphics/4x beside the program");
        return;
    }
    int64_t bytes = 0;
    for (const auto& png : pictures) {
        bytes += int64_t(png.size());
        // Every picture of the game is of a form decodePNG reads itself.
        platform::PngStream stream;
        platform::PngDecoder decoder;
        std::vector<uint32_t> pixels;
        if (stream.screen(png.data(), png.size()) == platform::PngStream::Fault::NONE && decoder.inflate(stream))
            pixels.resize(size_t(stream.width()) * stream.height());
        if (pixels.empty() || !decoder.decodeInto(pixels.data(), int(stream.width()))) {
            state.SkipWithError("a picture of the game is left to Cairo's reader");
            return;
        }
    }
    for (auto _ : state)
        for (const auto& png : pictures) {
            auto picture = throughCairo ? platform::decodePNGThroughCairo(png.data(), png.size())
                                        : platform::BitmapData::decodePNG(png);
            if (!picture) {
                state.SkipWithError("a picture of the game did not decode");
                return;
            }
            benchmark::DoNotOptimize(picture);
        }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * int64_t(pictures.size()));
}

void BM_GamePicturesDecode(benchmark::State& state) {
    decodeGamePictures(state, false);
}
BENCHMARK(BM_GamePicturesDecode)->Unit(benchmark::kMillisecond);

void BM_GamePicturesDecodeThroughCairo(benchmark::State& state) {
    decodeGamePictures(state, true);
}
BENCHMARK(BM_GamePicturesDecodeThroughCairo)->Unit(benchmark::kMillisecond);

}  // namespace
