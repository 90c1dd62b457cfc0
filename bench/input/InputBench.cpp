// The input layer's cost per logic step, in the running game with its seven controls and a gamepad plugged in.
#include <benchmark/benchmark.h>

#include "platform/app/App.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/input/InputEvent.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Input.h"

using namespace tindral;
using tindral::test::engine::EngineHarness;

namespace {

struct PadGame {
    PadGame() {
        kit.scene(0, "Empty");
        game = std::make_unique<EngineHarness>(kit, EngineHarness::Options{.render = false});
        game->app().inject(platform::InputEvent::joystickConnect(0, "Bench Pad", 2, 4, 1));
        game->advance(16);
        Input::mapJoystickButton("0", "fire");
        Input::mapJoystickButton("-axis 0", "left");
        Input::mapJoystickButton("+axis 0", "right");
        rt::setTraceEnabled(false);
    }
    test::kit::GameKit kit;
    std::unique_ptr<EngineHarness> game;
};

// The end of one step in which a key went down or up and the stick crossed its threshold: the key and pad
// handlers, then Input.update clearing what changed.
void BM_InputUpdate(benchmark::State& state) {
    PadGame g;
    auto down = std::make_shared<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_DOWN, true, false, 0, 37);
    auto up = std::make_shared<platform::KeyboardEvent>(platform::KeyboardEvent::KEY_UP, true, false, 0, 37);
    auto pad = Input::_joyState->get(0);
    bool held = false;
    for (auto _ : state) {
        held = !held;
        held ? Input::onKeyDown(down) : Input::onKeyUp(up);
        Input::onJoyAxisMove(pad, 0, held ? 0.8 : 0.0);
        Input::update();
    }
}
BENCHMARK(BM_InputUpdate);

}  // namespace
