// The process entry. `ember-vigil` starts the game in a window. `ember-vigil --headless [--frames N]
// [--frame-ms M] [--screenshot FILE.png]` runs the same game on the headless backend: N frames (600) of M ms
// (1000 / 65) on its manual clock, then writes the last frame as PNG and exits 0; anything that goes wrong
// ends as in a window, with the error on standard error and exit code -1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "ApplicationMain.h"
#include "RegisterAll.h"
#include "platform/app/App.h"
#include "platform/app/Clock.h"
#include "platform/system/MessageDialog.h"

namespace {

struct HeadlessRun {
    int frames = 600;
    double frameMs = 1000.0 / 65;
    std::string screenshot;
};

constexpr const char* USAGE = "usage: ember-vigil [--headless [--frames N] [--frame-ms M] [--screenshot FILE.png]]\n";

[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "ember-vigil: " << problem << "\n" << USAGE;
    std::exit(2);
}

std::optional<HeadlessRun> parse(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    HeadlessRun run;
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
            run.screenshot = value();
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

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    auto headless = parse(argc, argv);
    if (headless && !headless->screenshot.empty()) {
        std::error_code ec;
        auto absolute = std::filesystem::absolute(headless->screenshot, ec);
        if (!ec) headless->screenshot = absolute.string();
    }
    findAssets(argv[0]);
    if (headless) {
        ApplicationMain::host.makeApp = [] { return platform::App::createHeadless(); };
        ApplicationMain::host.run = [run = *headless](platform::App& app) {
            platform::ManualClock* clock = app.manualClock();
            const auto start = clock ? clock->milliseconds() : 0;
            for (int i = 1; i <= run.frames && !app.exitRequested(); ++i) {
                if (clock) clock->set(start + static_cast<std::int64_t>(std::floor(i * run.frameMs + 1e-9)));
                app.frame();
            }
            if (!run.screenshot.empty() && !app.lastFrame().writePNG(run.screenshot))
                throw std::runtime_error("Could not write " + run.screenshot);
            return 0;
        };
    }
    try {
        ApplicationMain::main();
        ApplicationMain::shutdown();
        return ApplicationMain::exitCode;
    } catch (...) {
        const std::string text = ApplicationMain::errorText(std::current_exception());
        platform::MessageDialog::show("Error", text);
        try {
            ApplicationMain::shutdown();
        } catch (...) {
        }
        return -1;
    }
}
