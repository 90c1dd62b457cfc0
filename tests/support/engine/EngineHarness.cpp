/*
 * Runs the whole game inside a test process by filling in the start-up path's host hooks, then
 * steps it one frame at a time. A constructor first puts an asset library in place, from a kit or
 * from a folder, and boot() then calls the program's own main with hooks that build the chosen app
 * and hand control straight back. After that, input calls inject events, advance() runs the frame
 * that takes them, and traces or pixels are read afterwards. The app, its hooks, the config and
 * the assets are process-wide, so two live harnesses would share them.
 */
#include "support/engine/EngineHarness.h"

#include <stdexcept>

#include "ApplicationMain.h"
#include "RegisterAll.h"
#include "platform/app/App.h"
#include "platform/app/Clock.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/SdlGLPresenter.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/input/InputEvent.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"

namespace tindral::test::engine {

using platform::InputEvent;

EngineHarness::EngineHarness(kit::GameKit& kit) : EngineHarness(kit, Options{}) {}

// No reference to the kit is kept, but its assets lie in a folder that the kit's destructor
// deletes, so the kit has to outlive the harness.
EngineHarness::EngineHarness(kit::GameKit& kit, Options options) {
    kit.install();
    boot(options);
}

EngineHarness::EngineHarness(const std::filesystem::path& assets) : EngineHarness(assets, Options{}) {}

EngineHarness::EngineHarness(const std::filesystem::path& assets, Options options) {
    std::string error;
    auto library = platform::AssetLibrary::fromManifestFile((assets / "manifest/default.json").string(),
                                                            assets.string() + "/", &error);
    if (!library) throw std::runtime_error("No game in " + assets.string() + ": " + error);
    platform::Assets::registerLibrary("default", library);
    boot(options);
}

void EngineHarness::boot(Options options) {
    registerAll();
    // The options are captured by value because the hook is stored in a static that outlives this
    // call.
    ApplicationMain::host.makeApp = [options] {
        auto app = options.window ? platform::App::createSdl()
                                  : platform::App::createHeadless(options.displayWidth, options.displayHeight,
                                                                  options.gl);
        app->setRenderEnabled(options.render);
        return app;
    };
    // The harness drives the frames itself.
    ApplicationMain::host.run = [](platform::App&) { return 0; };
    try {
        ApplicationMain::main();
    } catch (...) {
        // The destructor does not run for an object whose constructor threw, so a failed boot
        // takes the app and the hooks down here before passing the error on.
        ApplicationMain::shutdown();
        ApplicationMain::host = {};
        throw;
    }
    rt::setTraceEnabled(true);
}

EngineHarness::~EngineHarness() {
    // The app goes first, while the config and assets it may still use are in place. The uninstall
    // also serves a game booted from a folder, since it resets the shared asset registry whoever
    // filled it.
    ApplicationMain::shutdown();
    ApplicationMain::host = {};
    ApplicationMain::reloadListeners->clear();
    Config::reset();
    kit::GameKit::uninstall();
}

void EngineHarness::advance(double ms) {
    auto& a = app();
    // Without a manual clock only the frame runs. The cast drops fractions of a millisecond: three
    // frames of 16.7 move the clock by 48, not 50.
    if (auto* clock = a.manualClock()) clock->advance(static_cast<std::int64_t>(ms));
    a.frame();
}

void EngineHarness::frames(int count, double ms) {
    for (int i = 0; i < count; ++i) advance(ms);
}

void EngineHarness::keyDown(std::int32_t keyCode) {
    app().inject(InputEvent::keyDown(keyCode));
}
void EngineHarness::keyUp(std::int32_t keyCode) {
    app().inject(InputEvent::keyUp(keyCode));
}
void EngineHarness::mouseMove(double x, double y) {
    app().inject(InputEvent::mouseMove(x, y));
}
void EngineHarness::mouseDown(double x, double y) {
    app().inject(InputEvent::mouseDown(x, y));
}
void EngineHarness::mouseUp(double x, double y) {
    app().inject(InputEvent::mouseUp(x, y));
}
void EngineHarness::touchBegin(std::int32_t id, double x, double y) {
    app().inject(InputEvent::touch(InputEvent::Kind::TouchBegin, id, x, y));
}
void EngineHarness::touchMove(std::int32_t id, double x, double y) {
    app().inject(InputEvent::touch(InputEvent::Kind::TouchMove, id, x, y));
}
void EngineHarness::touchEnd(std::int32_t id, double x, double y) {
    app().inject(InputEvent::touch(InputEvent::Kind::TouchEnd, id, x, y));
}
void EngineHarness::focusLost() {
    app().inject(InputEvent::window(InputEvent::Kind::WindowFocusOut));
}
void EngineHarness::focusGained() {
    app().inject(InputEvent::window(InputEvent::Kind::WindowFocusIn));
}

std::size_t EngineHarness::mark() const {
    return traces.lines().size();
}

std::vector<std::string> EngineHarness::tracesSince(std::size_t from) const {
    const auto& lines = traces.lines();
    // A mark past the end, such as 10 when clearTraces() was followed by three new lines, gives an
    // empty list instead of an iterator out of range.
    if (from >= lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

const platform::Frame& EngineHarness::frame() const {
    return app().lastFrame();
}

platform::App& EngineHarness::app() const {
    if (!ApplicationMain::app) throw std::logic_error("The game is not running");
    return *ApplicationMain::app;
}

platform::Stage& EngineHarness::stage() const {
    return *app().stage();
}

std::vector<std::uint32_t> EngineHarness::screen() const {
    // Each cast gives null when the backend or presenter is of another kind, so a real window or a
    // headless run without GL ends in the empty vector.
    auto* headless = dynamic_cast<platform::HeadlessBackend*>(&app().backend());
    auto* presenter = headless ? dynamic_cast<platform::SdlGLPresenter*>(headless->presenter()) : nullptr;
    return presenter ? presenter->presenter().readBackBuffer() : std::vector<std::uint32_t>{};
}

Engine& EngineHarness::engine() const {
    if (!Engine::engine) throw std::logic_error("No engine");
    return *Engine::engine;
}

}  // namespace tindral::test::engine
