// Start-up of the game against the start-up of a program that only makes its surface (startup_anchor): each is
// run as a process to the end of its first headless frame (its exit included), interleaved, and the medians and
// their ratio printed; then the game's peak resident memory over the title (700 frames). Every run is printed.
//
//   startup_bench [--game PATH]... [--anchor PATH] [--runs N] [--title-frames N]
//
// PATH defaults to the program of that name beside this one. Several --game are measured in turn within each run
// (an older build against a newer one). A run inherits this process's CPU affinity, so pin it with taskset (the
// game decodes on every core it is given).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    long peakKb = 0;
};

// One run of the program to its end, its output dropped; exits the benchmark when the program fails.
Run runOnce(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s failed\n", argv[0]);
        std::exit(1);
    }
    Run run;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peakKb = usage.ru_maxrss;
    return run;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: startup_bench [--game PATH] [--anchor PATH] [--runs N] [--title-frames N]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    const auto here = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
    std::vector<std::string> games;
    std::string anchor = (here / "startup_anchor").string();
    int runs = 7, titleFrames = 700;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage();
        const std::string v = argv[++i];
        if (a == "--game") {
            games.push_back(v);
        } else if (a == "--anchor") {
            anchor = v;
        } else if (a == "--runs") {
            runs = std::atoi(v.c_str());
        } else if (a == "--title-frames") {
            titleFrames = std::atoi(v.c_str());
        } else {
            usage();
        }
    }
    if (runs < 1 || titleFrames < 1) usage();
    if (games.empty()) games.push_back((here / "ember-vigil").string());
    const std::size_t n = games.size();

    // One untimed run of each first, so that none pays for a cold file cache.
    runOnce({anchor});
    for (const auto& game : games) runOnce({game, "--headless", "--frames", "1"});
    std::vector<double> anchorMs;
    std::vector<std::vector<double>> gameMs(n), ratios(n);
    std::vector<std::vector<long>> peaks(n);
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce({anchor});
        anchorMs.push_back(a.ms);
        std::printf("run %d: anchor %.1f ms", i + 1, a.ms);
        for (std::size_t g = 0; g < n; ++g) {
            const Run r = runOnce({games[g], "--headless", "--frames", "1"});
            gameMs[g].push_back(r.ms);
            ratios[g].push_back(r.ms / a.ms);
            std::printf(", game %zu to first frame %.1f ms (ratio %.2f)", g + 1, r.ms, r.ms / a.ms);
        }
        std::printf("\n");
    }
    const std::string frames = std::to_string(titleFrames);
    for (int i = 0; i < runs; ++i) {
        std::printf("title run %d (%d frames): peak RSS", i + 1, titleFrames);
        for (std::size_t g = 0; g < n; ++g) {
            const Run t = runOnce({games[g], "--headless", "--frames", frames});
            peaks[g].push_back(t.peakKb);
            std::printf(" game %zu %.1f MB", g + 1, t.peakKb / 1024.0);
        }
        std::printf("\n");
    }
    for (std::size_t g = 0; g < n; ++g) {
        std::printf("game %zu %s:\n  median anchor %.1f ms, game %.1f ms, ratio of medians %.2f, median ratio %.2f\n",
                    g + 1, games[g].c_str(), median(anchorMs), median(gameMs[g]), median(gameMs[g]) / median(anchorMs),
                    median(ratios[g]));
        std::printf("  median peak RSS on the title: %.1f MB\n", median(peaks[g]) / 1024.0);
    }
    return 0;
}
