#include "platform/assets/Preloader.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/assets/Assets.h"

namespace platform {

namespace {

std::size_t coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return std::size_t(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the jobs that may run anywhere on a pool of workers (one per core) and the others on this thread, and gives
// their results in the jobs' order, each once it is there. Whatever happens on this thread, the workers are joined
// before it leaves; those still busy finish the job in hand and take no other.
class JobPool {
public:
    explicit JobPool(std::vector<AssetLibrary::PreloadJob> jobs) : jobs_(std::move(jobs)), results_(jobs_.size()) {
        done_.assign(jobs_.size(), false);
        // The slow jobs are taken first, so that the pool does not end waiting on one of them.
        for (const bool slow : {true, false})
            for (std::size_t i = 0; i < jobs_.size(); ++i)
                if (jobs_[i].work && jobs_[i].anyThread && jobs_[i].slow == slow) shared_.push_back(i);
    }
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;
    ~JobPool() {
        next_ = shared_.size();
        for (auto& worker : workers_) worker.join();
    }

    void start() {
        // This thread decodes nothing while workers can: what it allocates, and so where, is then the same on
        // every run, and the game's replays with it.
        const std::size_t cores = coresAvailable();
        const std::size_t workers = cores > 1 ? std::min(cores, shared_.size()) : 0;
        for (std::size_t i = 0; i < workers; ++i) {
            try {
                workers_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;  // fewer threads: this one takes the rest
            }
        }
        for (std::size_t i = 0; i < jobs_.size(); ++i)
            if (jobs_[i].work && !jobs_[i].anyThread) finish(i, run(i));
        if (workers_.empty()) work();
    }

    AssetLibrary::Preloaded take(std::size_t i) {
        std::unique_lock<std::mutex> hold(lock_);
        ready_.wait(hold, [&] { return bool(done_[i]); });
        return std::move(results_[i]);
    }

private:
    AssetLibrary::Preloaded run(std::size_t i) {
        try {
            return jobs_[i].work();
        } catch (...) {
            AssetLibrary::Preloaded failed;
            failed.thrown = std::current_exception();
            return failed;
        }
    }
    void work() {
        for (std::size_t k; (k = next_++) < shared_.size();) finish(shared_[k], run(shared_[k]));
    }
    void finish(std::size_t i, AssetLibrary::Preloaded result) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            results_[i] = std::move(result);
            done_[i] = true;
        }
        ready_.notify_all();
    }

    std::vector<AssetLibrary::PreloadJob> jobs_;
    std::vector<std::size_t> shared_;
    std::atomic<std::size_t> next_{0};
    std::mutex lock_;
    std::condition_variable ready_;
    std::vector<AssetLibrary::Preloaded> results_;
    std::vector<bool> done_;
    std::vector<std::thread> workers_;
};

}  // namespace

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

    // Decoding runs on every core while this thread does what must stay on it; results are handed over
    // here in the list's order, so traces and progress come as if each asset were loaded in turn.
    progress(0, total);
    // A library added twice lists its assets twice: the second time is loaded at its turn, as it always was.
    std::vector<AssetLibrary::PreloadJob> jobs;
    std::vector<bool> again;
    std::set<std::pair<AssetLibrary*, std::string>> seen;
    for (const auto& item : items) {
        again.push_back(!seen.emplace(item.library, item.path).second);
        jobs.push_back(again.back() ? AssetLibrary::PreloadJob{} : item.library->preloadJob(item.path));
    }
    JobPool pool(std::move(jobs));
    pool.start();
    std::uint64_t loaded = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (again[i])
            items[i].library->preloadAsset(items[i].path);
        else
            items[i].library->finishPreload(items[i].path, pool.take(i));
        loaded += items[i].size;
        progress(loaded, total);
    }
    completed_ = true;
    auto listeners = completeListeners_;
    for (auto& listener : listeners) listener();
}

}  // namespace platform
