// Start-up's share of the asset layer: reading a large manifest into a library, which checks every listed path
// against the library's root. The files exist, spread over a few folders as the built game's are (graphics per
// scale, sounds, data), and one folder holds a link that stays inside.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetLibrary.h"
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

}  // namespace
