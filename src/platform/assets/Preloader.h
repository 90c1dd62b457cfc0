#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLibrary.h"

namespace platform {

// Loads asset libraries and the assets they mark for preloading (AssetLibrary::preloadPaths) before the game
// starts, reporting progress in bytes (loaded, total) after each asset and then completion once. Libraries given by
// name are loaded from their manifests and registered with Assets. A library or asset that cannot be had is traced and
// counted as done, so completion always comes; whoever then needs it reports the missing asset. Pictures, and the
// effects the built-in sound loader reads, are decoded on a worker per core while this thread reads the rest;
// everything is handed over here in the assets' order, so traces and progress come as if each asset were loaded in
// turn.
class Preloader {
public:
    using ProgressListener = std::function<void(std::int32_t loaded, std::int32_t total)>;
    using CompleteListener = std::function<void()>;
    // Runs for each library that load() loads by name, before its assets load (so it may mark more of them).
    using LibraryListener = std::function<void(AssetLibrary& library)>;

    void addProgressListener(ProgressListener listener) { progressListeners_.push_back(std::move(listener)); }
    void addCompleteListener(CompleteListener listener) { completeListeners_.push_back(std::move(listener)); }
    void addLibraryListener(LibraryListener listener) { libraryListeners_.push_back(std::move(listener)); }

    void addLibrary(std::shared_ptr<AssetLibrary> library);
    void addLibraryName(const std::string& name);

    // Runs the whole preload now; a second call does nothing.
    void load();
    bool complete() const { return completed_; }
    const std::vector<std::shared_ptr<AssetLibrary>>& libraries() const { return libs_; }

private:
    void progress(std::uint64_t loaded, std::uint64_t total);

    std::vector<std::shared_ptr<AssetLibrary>> libs_;
    std::vector<std::string> names_;
    std::vector<ProgressListener> progressListeners_;
    std::vector<CompleteListener> completeListeners_;
    std::vector<LibraryListener> libraryListeners_;
    bool started_ = false;
    bool completed_ = false;
};

}  // namespace platform
