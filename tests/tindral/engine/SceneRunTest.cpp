// A whole kit scene running in the engine: tiles, autotiles, animated tiles, a scrolling background, regions,
// terrain, joints, actors of the three physics modes and behaviours with listeners; stepping it, switching to a
// second scene, and reloading it many times without keeping anything.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>

#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/behavior/ScriptFrame.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Region.h"
#include "tindral/models/Scene.h"
#include "tindral/models/Terrain.h"
#include "tindral/physics/B2World.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/TileLayer.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCENE_RUN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SCENE_RUN_ASAN 1
#endif
#ifdef SCENE_RUN_ASAN
// The sanitizer runtime's count of live heap bytes (its header ships with clang only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace scripts {

// A scene script that counts the steps it sees through a listener its init registers, and keeps callables of
// its own that hold it.
class SceneRunProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SceneRunProbe)

    void init() override {
        addWhenUpdatedListener(nullptr, listener([](rt::Float) { ++steps; }));
        // Callables that hold the script, in lists the script itself owns and in the engine's tasks.
        addPropertyChangeListener("_Wave", rt::Dynamic("_Score"), listener([](rt::Dynamic, rt::Dynamic) {}));
        runPeriodically(50, step([] {}), nullptr);
    }
    static inline int steps = 0;
};

// An actor script that listens for its actor's collisions, and keeps callables of its own that hold it.
class ActorRunProbe : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(ActorRunProbe)

    void init() override {
        addCollisionListener(actor, listener([](rt::Dynamic) { ++collisions; }));
        addWhenUpdatedListener(actor, listener([](rt::Float) {}));
        addPropertyChangeListener("_Hits", rt::Dynamic("_Misses"), listener([](rt::Dynamic, rt::Dynamic) {}));
        runLater(1000, step([] {}), nullptr);
    }
    static inline int collisions = 0;
};

}  // namespace scripts

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::SceneRunProbe)
TINDRAL_SCRIPT_END()

TINDRAL_ACTOR_SCRIPT_BEGIN(scripts::ActorRunProbe)
    SCRIPT_OWNER();
TINDRAL_SCRIPT_END()

namespace tindral::test {
namespace {

namespace m = kit::mbs;

// Live heap bytes. Under AddressSanitizer the resident size also holds the allocator's quarantine of freed
// blocks, which grows to its cap whatever the program keeps, so the allocator's own count of live bytes stands in.
std::size_t liveBytes() {
#ifdef SCENE_RUN_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

kit::GameKit fullKit() {
    auto k = kit::GameKit::sample();
    scripts::SceneRunProbe::staticClass();
    scripts::ActorRunProbe::staticClass();
    k.behavior(20, "Counter", "scripts.SceneRunProbe").type = "scene";
    k.behavior(21, "Bumper", "scripts.ActorRunProbe");
    // tile 0 is an autotile of the sample's format; tile 1 is animated
    auto& tiles = std::get<m::Tileset>(*std::find_if(k.resources.begin(), k.resources.end(), [](auto& r) {
        return std::holds_alternative<m::Tileset>(r);
    }));
    tiles.tiles[0].autotile = 0;
    // three actor types, one per physics mode, falling onto the terrain at the bottom
    for (int mode = 0; mode < 3; ++mode) {
        auto& type = k.actorType(30 + mode, "Mode" + std::to_string(mode), 1);
        type.physicsMode = mode;
        type.groupID = 0;
        type.snippets = {{.id = 21}};
    }
    // the second scene starts as a copy of the sample's, then both get the same additions
    auto& second = k.scene(1, "Level 2");
    second = k.scenes[0];
    second.id = 1;
    second.name = "Level 2";
    for (int sceneID = 0; sceneID < 2; ++sceneID) {
        auto& s = k.scenes[sceneID];
        s.gravityY = 10;
        s.layers.push_back(m::Layer{.kind = m::Layer::ImageBackground, .id = 3, .name = "Stars", .order = 3,
                                    .resourceID = 10});
        s.snippets.push_back({.id = 20});
        for (int mode = 0; mode < 3; ++mode) {
            s.actors.push_back({.aid = 2 + mode, .typeID = 30 + mode, .x = 10 + 20 * mode, .y = 40, .z = 1,
                                .groupID = 0});
        }
        s.joints = {{.kind = m::Joint::Stick, .id = 1, .actor1 = 0, .actor2 = 1, .damping = 0.5, .frequency = 4},
                    {.kind = m::Joint::Hinge, .id = 2, .actor1 = 2, .actor2 = -1}};
        s.regions = {{.id = 0, .name = "Zone", .x = 0, .y = 60}};
        s.terrainRegions = {{.id = 0, .name = "Rock", .x = 40, .y = 90}};
        s.terrain = {{.position = {0, 120}, .points = {{0, 0}, {80, 0}, {80, 8}, {0, 8}}}};
        k.tiles[sceneID] = {{.layerID = 0,
                             .runs = {{.autotile = 255, .tileset = 8, .tile = 0, .count = 5},
                                      {.count = 30},
                                      {.tileset = 8, .tile = 1, .count = 5}}}};
    }
    return k;
}

class SceneRun : public ::testing::Test {
protected:
    void SetUp() override {
        k = fullKit();
        scripts::SceneRunProbe::steps = 0;
        game = std::make_unique<engine::EngineHarness>(k, engine::EngineHarness::Options{.render = false});
    }
    void TearDown() override { game.reset(); }
    Engine& e() { return game->engine(); }
    void switchTo(rt::Int id) {
        e().switchScene(id, nullptr, nullptr);
        game->advance(16);
    }
    kit::GameKit k;
    std::unique_ptr<engine::EngineHarness> game;
};

TEST_F(SceneRun, StepsAndSwitches) {
    Engine& engine = e();
    ASSERT_TRUE(engine.scene);
    EXPECT_EQ(engine.allActors->count(), 5);
    EXPECT_EQ(engine.regions->count(), 1);
    EXPECT_EQ(engine.terrainRegions->count(), 1);
    EXPECT_EQ(engine.joints->count(), 2);
    auto ground = std::dynamic_pointer_cast<models::scene::Layer>(engine.getLayerById(0));
    ASSERT_TRUE(ground && ground->tiles);
    EXPECT_EQ(ground->tiles->getAutotileAt(0, 0), 255);
    auto stars = std::dynamic_pointer_cast<models::scene::BackgroundLayer>(engine.getLayerById(3));
    ASSERT_TRUE(stars);

    const auto mark = game->mark();
    game->frames(100);
    EXPECT_GE(scripts::SceneRunProbe::steps, 99);
    // the free normal-physics actor and the simple-physics one fell under gravity, the hinged one stayed put
    EXPECT_GT(engine.getActor(0)->getY(), 104);
    EXPECT_GT(engine.getActor(3)->getY(), 40);
    EXPECT_NEAR(engine.getActor(2)->getY(), 40, 1);

    switchTo(1);
    EXPECT_EQ(engine.scene->ID, 1);
    EXPECT_EQ(engine.allActors->count(), 5);
    EXPECT_EQ(engine.joints->count(), 2);
    game->frames(10);
    for (const auto& line : game->tracesSince(mark)) {
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    }
}

// LeakSanitizer checks at exit that nothing survives in a cycle; the live heap shows nothing piles up either.
TEST_F(SceneRun, ReloadingAThousandTimes) {
    std::size_t afterTenth = 0;
    for (int i = 1; i <= 1000; ++i) {
        switchTo(e().scene->ID);
        game->clearTraces();
        if (i == 10) afterTenth = liveBytes();
    }
    const std::size_t afterLast = liveBytes();
    EXPECT_EQ(e().allActors->count(), 5);
    EXPECT_LE(afterLast, afterTenth + afterTenth / 20) << afterTenth << " -> " << afterLast;
}

}  // namespace
}  // namespace tindral::test
