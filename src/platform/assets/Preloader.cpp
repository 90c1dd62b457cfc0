#include "platform/assets/Preloader.h"

#include <algorithm>
#include <limits>

#include "platform/assets/Assets.h"

namespace platform {

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) libs_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) {
    names_.push_back(name);
}

void Preloader::progress(std::uint64_t loaded, std::uint64_t total) {
    // Byte counts are 32-bit for listeners; a larger total is scaled down so the ratio stays right.
    constexpr std::uint64_t LIMIT = std::numeric_limits<std::int32_t>::max();
    if (total > LIMIT) {
        loaded = static_cast<std::uint64_t>(static_cast<double>(loaded) / static_cast<double>(total) * LIMIT);
        total = LIMIT;
    }
    auto listeners = progressListeners_;
    for (auto& listener : listeners) listener(static_cast<std::int32_t>(loaded), static_cast<std::int32_t>(total));
}

void Preloader::load() {
    if (started_) return;
    started_ = true;
    for (const auto& name : names_) {
        if (auto library = Assets::loadLibrary(name)) {
            if (std::find(libs_.begin(), libs_.end(), library) != libs_.end()) continue;
            libs_.push_back(library);
            auto listeners = libraryListeners_;
            for (auto& listener : listeners) listener(*library);
        }
    }

    struct Item {
        AssetLibrary* library;
        std::string path;
        std::uint64_t size;
    };
    std::vector<Item> items;
    std::uint64_t total = 0;
    for (const auto& library : libs_) {
        for (const auto& path : library->preloadPaths()) {
            std::uint64_t size = library->sizeOf(path);
            items.push_back({library.get(), path, size});
            total += size;
        }
    }

    std::uint64_t loaded = 0;
    progress(0, total);
    for (const auto& item : items) {
        item.library->preloadAsset(item.path);
        loaded += item.size;
        progress(loaded, total);
    }
    completed_ = true;
    auto listeners = completeListeners_;
    for (auto& listener : listeners) listener();
}

}  // namespace platform
