#pragma once

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/input/InputEvent.h"
#include "support/EngineFixture.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"

namespace tindral::test {

// The running game with its seven controls, stepped one logic step at a time. Each step logs what the key
// listeners of `watched` heard ("k10": pressed, not released) and, from an update listener, the control's
// flags during the step ("s2:PD": pressed and down in step 2).
class InputGame : public RunningGame {
protected:
    void SetUp() override {
        RunningGame::SetUp();
        auto& e = engine();
        e.whenUpdatedListeners->push(rt::Function::variadic([this](std::span<const rt::Dynamic>) {
            ++steps;
            auto c = Input::_controlMap->get(watched);
            std::string flags = "s" + std::to_string(steps) + ":";
            if (c && c->pressed) flags += "P";
            if (c && c->down) flags += "D";
            if (c && c->released) flags += "R";
            if (logSteps) log.push_back(flags);
            return rt::Dynamic();
        }));
    }

    void listenToKeys(const std::string& control) {
        engine().whenKeyPressedListeners->set(
            control, Engine::ListenerList::of({rt::Function::variadic([this](std::span<const rt::Dynamic> a) {
                log.push_back(std::string("k") + (a[0].toBool() ? "1" : "0") + (a[1].toBool() ? "1" : "0"));
                return rt::Dynamic();
            })}));
        engine().hasKeyPressedListeners = true;
    }

    // Runs frames until one more logic step has run.
    void step() {
        const int before = steps;
        for (int i = 0; i < 20 && steps == before; ++i) game->advance(5);
        ASSERT_EQ(steps, before + 1);
    }

    std::string watched = "left";
    bool logSteps = true;
    int steps = 0;
};

}  // namespace tindral::test
