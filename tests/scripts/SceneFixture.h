#pragma once

// The built game over a save folder of its own, with a handle on the scene script and clocks in game time.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "scripts/SceneEvents_0.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/behavior/Script.h"

namespace tindral::test {

class SceneGameTest : public GameTest {
protected:
    using Script = behavior::Script;
    static constexpr int KEY_SPACE = 32;
    static constexpr int KEY_ESCAPE = 27;

    // A second boot of the game over the same save folder.
    void reboot() {
        harness.reset();
        resetEngineState();
        harness = std::make_unique<engine::EngineHarness>(TINDRAL_BUILT_ASSETS, options());
    }

    // The scene script of the scene now loaded.
    scripts::SceneEvents_0& scene() {
        auto behavior = engine().behaviors->cache->get("SceneEvents_0");
        return *std::static_pointer_cast<scripts::SceneEvents_0>(behavior->script);
    }

    // A player who has seen every tutorial: a fresh save's first game brings up a prompt that pauses the game,
    // and the wave's steps with it.
    void allTutorialsSeen() {
        for (const char* seen : {"ControlsTutorial", "MoreOptionsTutorial", "ToggleAmmoTutorial"}) {
            Script::setGameAttribute(seen, rt::Dynamic(true));
        }
    }

    // Game time in 10 ms frames, one logic step each.
    void run(double ms) { game().frames(static_cast<int>(std::ceil(ms / 10)), 10); }
    // The start-up chain has laid out the screen (about 300 ms), or the title is complete (at most 8.16 s).
    void untilLaidOut() { run(400); }
    void untilTitle() { run(8300); }

    // A press and its release at a point of the scene (the window shows it four times enlarged).
    void tap(double x, double y) {
        game().mouseDown(x * 4 + 2, y * 4 + 2);
        run(30);
        game().mouseUp(x * 4 + 2, y * 4 + 2);
        run(30);
    }
    void key(int code) {
        game().keyDown(code);
        run(30);
        game().keyUp(code);
        run(30);
    }

    static rt::Float attr(const std::string& name) { return Script::getGameAttribute(name).toFloat(); }
};

}  // namespace tindral::test
