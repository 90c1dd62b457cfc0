#pragma once

#include <gtest/gtest.h>

#include "ScriptApiFixture.h"
#include "tindral/behavior/api/ScriptFlow.h"

namespace tindral::test {

// The sample game with a second scene, "Bare", which has none of the level's atlases.
class BareSceneGame : public ScriptApiGame {
protected:
    void prepare(kit::GameKit& k) override {
        auto& bare = k.scene(1, "Bare");
        bare.layers = {kit::mbs::Layer{.id = 0, .name = "Main", .order = 0}};
    }
    // Enters the scene, as a script switching without transitions does.
    void enter(rt::Int sceneID) {
        behavior::api::ScriptFlow::switchScene(sceneID);
        steps(1);
        ASSERT_EQ(behavior::api::ScriptFlow::getCurrentScene(), sceneID);
    }
};

}  // namespace tindral::test
