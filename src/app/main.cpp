// The process entry. `ember-vigil` starts the game in a window. `ember-vigil --headless [--frames N]
// [--frame-ms M] [--screenshot FILE.png] [--play FILE] [--audio FILE.wav] [--seed N]` runs the same game on the
// headless backend (HeadlessRun): N frames (600) of M ms (1000 / 65) on its manual clock, with the timed input of
// the play file, the mix written as WAVE and the random source seeded; then writes the last frame as PNG and exits
// 0. A bad argument or play file prints the usage and exits 2; anything that goes wrong in the run ends as in a
// window, with the error on standard error and exit code -1.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "ApplicationMain.h"
#include "HeadlessRun.h"
#include "PlayScript.h"
#include "RegisterAll.h"

namespace {

constexpr const char* USAGE =
    "usage: ember-vigil [--headless [--frames N] [--frame-ms M] [--screenshot FILE.png] [--play FILE]\n"
    "                   [--audio FILE.wav] [--seed N]]\n"
    "a play file holds one event a line: <ms> down|up <KEY> or <ms> press|release|move <x> <y>; # starts a comment\n";

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "ember-vigil: " << problem << "\n" << USAGE;
    std::exit(2);
}

// Files are named from the folder the program started in, before it moves to its assets.
std::string absolute(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

std::optional<HeadlessRun::Options> parse(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    HeadlessRun::Options run;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            std::exit(0);
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--frames") {
            std::string v = value();
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 100000000) usage("--frames takes a whole number from 1");
            run.frames = static_cast<int>(n);
        } else if (a == "--frame-ms") {
            std::string v = value();
            char* end = nullptr;
            double ms = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !std::isfinite(ms) || ms <= 0 || ms > 1e6)
                usage("--frame-ms takes a positive number");
            run.frameMs = ms;
        } else if (a == "--screenshot") {
            run.screenshot = absolute(value());
        } else if (a == "--audio") {
            run.audio = absolute(value());
        } else if (a == "--play") {
            const std::string file = value();
            try {
                run.play = PlayScript::load(file);
            } catch (const PlayScript::Error& error) {
                usage(error.line > 0 ? file + ":" + std::to_string(error.line) + ": " + error.what() : error.what());
            }
        } else if (a == "--seed") {
            const std::string v = value();
            std::uint64_t seed = 0;
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || error != std::errc() || end != v.data() + v.size())
                usage("--seed takes a whole number from 0");
            run.seed = seed;
        } else {
            usage("unknown option " + std::string(a));
        }
    }
    if (!headless) usage("options need --headless");
    return run;
}

// The game finds its assets in the working folder ("./"); a program started from elsewhere looks beside itself.
void findAssets(const char* argv0) {
    std::error_code ec;
    if (std::filesystem::exists("manifest/default.json", ec)) return;
    auto self = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    if (ec) return;
    auto folder = self.parent_path();
    if (std::filesystem::exists(folder / "manifest/default.json", ec)) std::filesystem::current_path(folder, ec);
}

// Once the game has ended, what must reach the disk is written (the saves, by their exit handler; the output
// streams), and the rest of the process is left to the system: taking apart every object the run made, and giving
// back its memory a block at a time, would only delay the exit. Sanitized builds take it all apart, as a return
// from main does, so that the leak checker sees the whole run.
int leave(int code) {
#if !defined(__SANITIZE_ADDRESS__)
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::quick_exit(code);
#endif
    return code;
}

}  // namespace

// The command line comes first, so that a usage error or a headless run is settled before anything starts; then
// every class is registered and the game runs, and whatever either throws reaches the "Error" box.
int main(int argc, char** argv) {
    auto options = parse(argc, argv);
    findAssets(argv[0]);
    std::optional<HeadlessRun> headless;
    if (options) {
        headless.emplace(std::move(*options));
        headless->host();
    }
    return leave(ApplicationMain::entry(&registerAll));
}
