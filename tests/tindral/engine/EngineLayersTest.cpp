// The engine's layer stack and scene switching over kit scenes.
#include <gtest/gtest.h>

#include "runtime/ValueError.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/BackgroundLayer.h"
#include "tindral/models/scene/Layer.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using models::scene::Layer;

// Lists the layers from back to front, as the display list draws its first child first, each as
// name and order. A child that is not a regular layer shows up as "?", so a comparison with the
// expected stack fails on it.
std::vector<std::string> stack(Engine& e) {
    std::vector<std::string> names;
    for (int i = 0; i < e.master->numChildren(); ++i) {
        auto l = std::dynamic_pointer_cast<models::scene::RegularLayer>(e.master->getChildAt(i));
        names.push_back(l ? l->layerName + ":" + std::to_string(l->order) : "?");
    }
    return names;
}

class EngineLayers : public KitGame {};

TEST_F(EngineLayers, DataOrdersAreReversedIntoTheStack) {
    boot(kit::GameKit::sample());
    Engine& e = engine();
    // data orders: Sky 0 (front), Ground 1, Actors 2 (back)
    EXPECT_EQ(stack(e), (std::vector<std::string>{"Actors:0", "Ground:1", "Sky:2"}));
    // These calls return layer IDs, not positions: Actors has ID 1, Ground 0 and Sky 2. Sky stands
    // in front but is the background layer, so the top, middle and bottom are chosen from Actors
    // and Ground.
    EXPECT_EQ(e.getBottomLayer(), 1);
    EXPECT_EQ(e.getTopLayer(), 0);
    EXPECT_EQ(e.getMiddleLayer(), 0);  // floor(2 × 0.5) = the second from the back
    // The number names FRONT, MIDDLE or BACK and is not the layer's own order: 0 gives the top
    // layer, although the layer with order 0 is Actors at the back.
    EXPECT_EQ(e.getLayerByOrder(0), e.topLayer);
    EXPECT_EQ(e.backgroundLayers->length(), 1);
    // The first argument says how to read the text: 0 takes it as an ID, 1 as a name.
    EXPECT_EQ(e.getLayer(0, "2")->layerName, "Sky");
    EXPECT_EQ(e.getLayer(1, "Ground")->ID, 0);
    EXPECT_EQ(e.getNextLayerID(), 3);
    EXPECT_EQ(e.getNumberOfLayers(), 3);

    auto mark = game->mark();
    // A failed lookup traces two lines and answers with the top layer. Passing false turns this
    // off and gives null without a trace, so the three calls make 2 + 0 + 2 = 4 lines. ID -1,
    // asked for further down, is answered with null and no fallback.
    EXPECT_EQ(e.getLayerById(42), e.topLayer);
    EXPECT_EQ(e.getLayerByName("Nope", false), nullptr);
    EXPECT_EQ(e.getLayerByOrder(7), e.topLayer);
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Layer ID \"42\" does not exist"), std::string::npos);
    EXPECT_NE(lines[1].find("Assuming top layer"), std::string::npos);
    EXPECT_NE(lines[2].find("Layer order identifier \"7\" is not FRONT, MIDDLE, or BACK."), std::string::npos);
    EXPECT_EQ(e.getLayerById(-1), nullptr);

    // An order below 0 is taken as 0, and the layers that were behind Sky move up by one.
    e.moveLayerToOrder(e.getLayerById(2), -5);
    EXPECT_EQ(stack(e), (std::vector<std::string>{"Sky:0", "Actors:1", "Ground:2"}));
    e.setLayerScrollFactor(e.topLayer, 0.5);
    EXPECT_DOUBLE_EQ(e.topLayer->scrollFactorY, 0.5);
}

TEST_F(EngineLayers, OrdersWithGapsAreCompacted) {
    kit::GameKit k;
    auto& s = k.scene(0, "Gaps");
    s.width = 80;
    s.height = 128;
    s.tileWidth = s.tileHeight = 16;
    // Sorted from the back, the data orders are 7, 5 and 0, and they become 0, 1 and 2. The
    // position in the list plays no part, and no slot between them may stay empty.
    s.layers = {m::Layer{.id = 3, .name = "A", .order = 7}, m::Layer{.id = 4, .name = "B", .order = 0},
                m::Layer{.id = 5, .name = "C", .order = 5}};
    boot(std::move(k));
    Engine& e = engine();
    EXPECT_EQ(stack(e), (std::vector<std::string>{"A:0", "C:1", "B:2"}));
    for (int o = 0; o < 3; ++o) EXPECT_TRUE(e.layersToDraw->get(o)) << o;
}

TEST_F(EngineLayers, RemovingALayerLeavesNoStaleEntry) {
    kit::GameKit k;
    auto& s = k.scene(0, "Three");
    s.width = 80;
    s.height = 128;
    s.tileWidth = s.tileHeight = 16;
    s.layers = {m::Layer{.id = 0, .name = "Front", .order = 0}, m::Layer{.id = 1, .name = "Mid", .order = 1},
                m::Layer{.id = 2, .name = "Back", .order = 2}};
    boot(std::move(k));
    Engine& e = engine();
    auto front = e.getLayerById(0);
    e.removeLayer(front);
    EXPECT_EQ(e.layersToDraw->count(), 2);
    // Front had the highest slot, 2, because data orders are reversed. With two layers left the
    // slots are 0 and 1, and a key left at 2 would still point to the removed layer.
    EXPECT_FALSE(e.layersToDraw->exists(2));
    EXPECT_EQ(e.getLayerById(0, false), nullptr);
    EXPECT_EQ(e.interactiveLayers->length(), 2);
    EXPECT_EQ(e.topLayer->layerName, "Mid");
    auto added = std::make_shared<Layer>(9, "New", 0, 1, 1, 1, nullptr);
    // Inserting at 0 pushes Back and Mid up by one and makes the new layer the bottom one.
    e.insertLayer(added, 0);
    EXPECT_EQ(stack(e), (std::vector<std::string>{"New:0", "Back:1", "Mid:2"}));
    EXPECT_EQ(e.bottomLayer, added);
}

TEST_F(EngineLayers, ASceneWithoutLayersGetsTheDefault) {
    kit::GameKit k;
    k.scene(0, "Bare");
    boot(std::move(k));
    Engine& e = engine();
    // The single default layer serves as top, middle and bottom at once, so code that asks for any
    // of them gets a layer.
    ASSERT_EQ(e.interactiveLayers->length(), 1);
    EXPECT_EQ(e.topLayer->layerName, "default");
    EXPECT_EQ(e.topLayer, e.bottomLayer);
    EXPECT_EQ(e.topLayer, e.middleLayer);
}

TEST_F(EngineLayers, SwitchingScenes) {
    auto k = kit::GameKit::sample();
    k.scene(1, "Second").layers = {m::Layer{.id = 0, .name = "Only", .order = 0}};
    boot(std::move(k));
    Engine& e = engine();
    auto mark = game->mark();
    // Without transitions the switch still waits for the next frame. Until then the engine counts
    // as transitioning, which is why the second request is ignored.
    e.switchScene(1, nullptr, nullptr);
    EXPECT_TRUE(e.isTransitioning());
    EXPECT_TRUE(e.isTransitioningOut());
    e.switchScene(0, nullptr, nullptr);  // ignored
    EXPECT_EQ(e.sceneToEnter, 1);
    game->advance(16);
    EXPECT_FALSE(e.isTransitioning());
    EXPECT_EQ(e.scene->ID, 1);
    EXPECT_EQ(stack(e), (std::vector<std::string>{"Only:0"}));
    auto lines = game->tracesSince(mark);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("Switching to scene 1"), std::string::npos);
    // a scene that does not exist falls back to the initial one
    e.switchScene(55, nullptr, nullptr);
    game->advance(16);
    EXPECT_EQ(e.scene->ID, 0);
}

TEST_F(EngineLayers, AReusedEnteringTransitionRunsAgain) {
    // Completes in the moment it starts, so each switch is over within the two frames given to it.
    // Nothing in this struct clears the two flags, and the second switch must start the same
    // object all the same.
    struct Counting : graphics::transitions::Transition {
        Counting() : Transition(0.5) {}
        void start() override {
            ++starts;
            active = true;
            complete = true;
        }
        int starts = 0;
    };
    auto k = kit::GameKit::sample();
    k.scene(1, "Second");
    boot(std::move(k));
    Engine& e = engine();
    auto entering = std::make_shared<Counting>();
    e.switchScene(1, nullptr, entering);
    game->frames(2);
    e.switchScene(0, nullptr, entering);
    game->frames(2);
    EXPECT_EQ(entering->starts, 2);
    EXPECT_EQ(e.scene->ID, 0);
}

TEST_F(EngineLayers, AMissingSceneFileIsFatalAndNamesIt) {
    auto k = kit::GameKit::sample();
    k.scene(1, "Broken");
    // The scene stays known to the game while its file is left out. An unknown ID would fall back
    // to the initial scene and not fail.
    k.omit("assets/data/scene-1.mbs");
    boot(std::move(k));
    Engine& e = engine();
    // The request itself succeeds. The file is loaded in the next frame, so the error comes out of
    // advance.
    e.switchScene(1, nullptr, nullptr);
    try {
        game->advance(16);
        ADD_FAILURE();
    } catch (const rt::ValueError& error) {
        EXPECT_NE(error.value().toString().find("assets/data/scene-1.mbs"), std::string::npos);
    }
}

}  // namespace
}  // namespace tindral::test
