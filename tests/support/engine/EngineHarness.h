#pragma once

// Boots the program's start-up path (ApplicationMain) on the headless backend over a GameKit game or an asset
// folder, and drives it:
//
//     kit::GameKit kit;
//     kit.scene(0, "Level");
//     engine::EngineHarness game(kit);      // the game runs its first scene
//     auto mark = game.mark();
//     game.keyDown(37);
//     game.advance(16);                     // one frame 16 ms later
//     EXPECT_EQ(game.tracesSince(mark), ...);
//
// The test binary embeds the built-in settings (resources/config). Tracing is on after the boot whatever the
// settings' release mode says, so that tests see the engine's traces.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Frame.h"
#include "runtime/Trace.h"

namespace platform {
class App;
class Stage;
}  // namespace platform
namespace tindral {
class Engine;
}
namespace tindral::test::kit {
class GameKit;
}

namespace tindral::test::engine {

class EngineHarness {
public:
    struct Options {
        // The display the headless window is on.
        std::int32_t displayWidth = 1920;
        std::int32_t displayHeight = 1080;
        // Frames draw the stage into pixels (off for tests and benchmarks that look at no pixel).
        bool render = true;
        // Frames go through the GL presenter on a headless context, so shaders run (where EGL gives none the
        // game runs without, and App::shadersAvailable says so).
        bool gl = false;
        // A real SDL window on the display that SDL_VIDEODRIVER names, on the system clock (so `advance` only
        // runs a frame); frames reach it through the GL presenter where the display has GL. The display
        // settings above and `gl` do not apply.
        bool window = false;
    };

    // Installs the kit's game and boots it.
    explicit EngineHarness(kit::GameKit& kit);
    EngineHarness(kit::GameKit& kit, Options options);
    // Boots the game whose assets (manifest/default.json and what it lists) are in the folder.
    explicit EngineHarness(const std::filesystem::path& assets);
    EngineHarness(const std::filesystem::path& assets, Options options);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Moves the clock on by ms and runs one frame.
    void advance(double ms);
    // Runs count frames of ms each.
    void frames(int count, double ms = 16);

    // Input, delivered with the next frame. Positions are stage coordinates (window pixels).
    void keyDown(std::int32_t keyCode);
    void keyUp(std::int32_t keyCode);
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void touchBegin(std::int32_t id, double x, double y);
    void touchMove(std::int32_t id, double x, double y);
    void touchEnd(std::int32_t id, double x, double y);
    void focusLost();
    void focusGained();

    // Trace lines: a mark, and the lines written since it.
    std::size_t mark() const;
    std::vector<std::string> tracesSince(std::size_t mark) const;
    // Forgets the lines captured so far (long runs that would otherwise pile them up); earlier marks are void.
    void clearTraces() { traces.clear(); }

    // The last frame drawn (premultiplied ARGB, window-sized).
    const platform::Frame& frame() const;
    platform::App& app() const;
    platform::Stage& stage() const;
    Engine& engine() const;
    // What the GL presenter last put on the screen, top row first (empty without GL).
    std::vector<std::uint32_t> screen() const;

private:
    void boot(Options options);

    rt::TraceCapture traces;
};

}  // namespace tindral::test::engine
