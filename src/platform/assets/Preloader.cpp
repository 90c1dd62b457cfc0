#include "platform/assets/Preloader.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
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
// their results in the jobs' order, each once it is there. The workers start first and take each job as this
// thread hands it over, so decoding begins while the rest of the list is still being made. Whatever happens on
// this thread, the workers are joined before it leaves; those still busy finish the job in hand and take no other.
class JobPool {
public:
    explicit JobPool(std::size_t count) : jobs_(count), results_(count), done_(count, false) {
        // This thread decodes nothing while workers can: what it allocates, and so where, is then the same on
        // every run, and the game's replays with it.
        const std::size_t cores = coresAvailable();
        const std::size_t workers = cores > 1 ? std::min(cores, count) : 0;
        for (std::size_t i = 0; i < workers; ++i) {
            try {
                workers_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;  // fewer threads: this one takes the rest
            }
        }
    }
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;
    ~JobPool() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            queue_.clear();
            closed_ = true;
        }
        wake_.notify_all();
        for (auto& worker : workers_) worker.join();
    }

    // Job i of the list: a worker may take it at once.
    void add(std::size_t i, AssetLibrary::PreloadJob job) {
        const bool shared = job.work && job.anyThread;
        jobs_[i] = std::move(job);
        if (!shared) return;
        {
            std::lock_guard<std::mutex> hold(lock_);
            queue_.push_back(i);
        }
        wake_.notify_one();
    }

    // Every job is there: this thread runs its own, in the list's order (and the others too, without workers).
    void start() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            closed_ = true;
        }
        wake_.notify_all();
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
        for (;;) {
            std::size_t i;
            {
                std::unique_lock<std::mutex> hold(lock_);
                wake_.wait(hold, [&] { return !queue_.empty() || closed_; });
                if (queue_.empty()) return;
                i = queue_.front();
                queue_.pop_front();
            }
            finish(i, run(i));
        }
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
    std::mutex lock_;
    std::condition_variable wake_;   // a job to take, or the end of the list
    std::condition_variable ready_;  // a result
    std::deque<std::size_t> queue_;
    bool closed_ = false;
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
    std::vector<bool> again;
    std::set<std::pair<AssetLibrary*, std::string>> seen;
    for (const auto& item : items) again.push_back(!seen.emplace(item.library, item.path).second);
    // The slow jobs are made and handed over first, so that the pool does not end waiting on one of them; making
    // a job traces nothing, so the order they are made in shows nowhere.
    JobPool pool(items.size());
    std::vector<bool> made(items.size(), false);
    for (const bool slowPass : {true, false}) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (made[i] || again[i] || (slowPass && !items[i].library->slowToPreload(items[i].path))) continue;
            made[i] = true;
            pool.add(i, items[i].library->preloadJob(items[i].path));
        }
    }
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
