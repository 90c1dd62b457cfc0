// What the engine shows behind and over a scene as the screen changes: the colour background, the physics debug
// view and the tile layers, over the sample game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tile.h"
#include "platform/display/Tilemap.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/Scale.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/physics/B2DebugDraw.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using Op = platform::Graphics::Op;

// The rectangles a drawing holds, as (width, height).
std::vector<std::pair<double, double>> rects(const platform::Graphics& g) {
    std::vector<std::pair<double, double>> out;
    for (const auto& c : g.commands())
        if (c.op == Op::DrawRect) out.emplace_back(c.width, c.height);
    return out;
}

std::size_t count(const platform::Graphics& g, Op op) {
    return std::count_if(g.commands().begin(), g.commands().end(), [op](const auto& c) { return c.op == op; });
}

class EngineView : public KitGame {
protected:
    void SetUp() override {
        kit = kit::GameKit::sample();
        // A scene without a colour background.
        auto& bare = kit.scene(3, "Bare");
        bare.width = 80;
        bare.height = 128;
        bare.tileWidth = bare.tileHeight = 16;
        boot();
    }
    void enter(rt::Int sceneID) {
        engine().switchScene(sceneID, nullptr, nullptr);
        game->advance(16);
        ASSERT_EQ(engine().scene->ID, sceneID);
    }
    const platform::Graphics& colour() { return *engine().colorLayer->graphics(); }
    const platform::Graphics& debugView() { return *engine().debugLayer->graphics(); }
};

TEST_F(EngineView, ZoomRedrawsTheColourBackgroundOverTheNewScreen) {
    Engine& e = engine();
    const double s = Engine::SCALE;
    ASSERT_EQ(rects(colour()), (std::vector<std::pair<double, double>>{{80 * s, 130 * s}}));
    e.setZoom(0.5);
    EXPECT_EQ(rects(colour()), (std::vector<std::pair<double, double>>{{160 * s, 260 * s}}));
    EXPECT_EQ(colour().commands().front().op, Op::BeginFill);
    EXPECT_EQ(colour().commands().front().color, 0x102030u);

    enter(kit::GameKit::SHOWCASE_SCENE);  // a gradient, drawn at the zoomed size from the start
    EXPECT_EQ(rects(colour()), (std::vector<std::pair<double, double>>{{160 * s, 260 * s}}));
    e.setZoom(2);
    EXPECT_EQ(rects(colour()), (std::vector<std::pair<double, double>>{{40 * s, 65 * s}}));
    EXPECT_EQ(colour().commands().front().op, Op::BeginGradientFill);
}

TEST_F(EngineView, AScenesColourDoesNotStayBehindTheNextScene) {
    ASSERT_FALSE(colour().empty());
    enter(3);
    EXPECT_TRUE(colour().empty());
    engine().setZoom(2);
    EXPECT_TRUE(colour().empty());
}

TEST_F(EngineView, TheDebugDrawerShowsTheWorldWhileDebugDrawingIsOn) {
    Engine& e = engine();
    auto drawer = Engine::debugDrawer;
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->GetSprite(), e.debugLayer);
    EXPECT_EQ(drawer->GetDrawScale(), Engine::SCALE * 10);
    EXPECT_EQ(drawer->GetLineThickness(), 3);
    EXPECT_EQ(drawer->GetFillAlpha(), 0);
    EXPECT_EQ(drawer->GetFlags(), std::uint32_t(b2Draw::e_shapeBit | b2Draw::e_jointBit));

    game->frames(2);
    EXPECT_TRUE(debugView().empty()) << "off until asked for";
    Engine::DEBUG_DRAW = true;
    game->frames(2);
    // The ship's circle (radius 8 pixels) and the enemy's box, in root pixels.
    std::vector<double> radii;
    for (const auto& c : debugView().commands())
        if (c.op == Op::DrawCircle) radii.push_back(c.radius);
    EXPECT_TRUE(
        std::any_of(radii.begin(), radii.end(), [](double r) { return std::abs(r - 8 * Engine::SCALE) < 1e-3; }));
    EXPECT_GE(count(debugView(), Op::BeginFill), 2u);
    // The active area's outline ends the drawing: the screen, from the camera at the origin.
    const auto& drawn = debugView().commands();
    ASSERT_GE(drawn.size(), 7u);
    const auto* outline = &drawn[drawn.size() - 7];
    EXPECT_EQ(outline[0].op, Op::LineStyle);
    EXPECT_EQ(outline[0].color, physics::B2DebugDraw::ACTIVE_AREA_COLOR);
    EXPECT_EQ(outline[0].thickness, 3);
    EXPECT_EQ(outline[1].op, Op::MoveTo);
    EXPECT_EQ(outline[3].op, Op::LineTo);
    EXPECT_NEAR(outline[3].x, Engine::screenWidth * Engine::SCALE, 1e-3);
    EXPECT_NEAR(outline[3].y, Engine::screenHeight * Engine::SCALE, 1e-3);
    const auto before = debugView().commands().size();
    game->frames(3);
    EXPECT_EQ(debugView().commands().size(), before) << "each drawing replaces the last";

    // The showcase's stick joint is a segment between its two ships.
    enter(kit::GameKit::SHOWCASE_SCENE);
    ASSERT_TRUE(Engine::debugDrawer);
    EXPECT_NE(Engine::debugDrawer, drawer) << "a drawer for each world";
    game->advance(16);
    EXPECT_GE(count(debugView(), Op::LineTo), 8u);

    // Switched off, the view empties when the scene goes.
    Engine::DEBUG_DRAW = false;
    ASSERT_FALSE(debugView().empty());
    enter(3);
    EXPECT_TRUE(debugView().empty());
}

// A change of the engine scale reaches the tile layers, the debug drawer and the tiles' places.
TEST_F(EngineView, AScaleChangeReachesTheTileLayersAndTheDebugDrawer) {
    Engine& e = engine();
    ASSERT_EQ(Engine::SCALE, 4);
    game->advance(16);
    auto ground = std::dynamic_pointer_cast<models::scene::Layer>(e.getLayerById(0));
    ASSERT_TRUE(ground && ground->tiles);
    auto map = std::dynamic_pointer_cast<platform::Tilemap>(ground->tiles->getChildAt(0));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 80 * 4);
    ASSERT_GE(map->numTiles(), 2);
    EXPECT_EQ(map->getTileAt(1)->x, 16 * 4);

    // Only the 1x assets: the screen is laid out again at scale 1 (the sheets are read again at 1x).
    Config::scales = std::make_shared<rt::Array<std::shared_ptr<graphics::Scale>>>();
    Config::scales->push(graphics::Scale::_1X);
    e.reloadScreen();
    ASSERT_EQ(Engine::SCALE, 1);
    EXPECT_EQ(map->width(), 80);
    EXPECT_EQ(map->height(), 128);
    EXPECT_EQ(Engine::debugDrawer->GetDrawScale(), 10);
    game->advance(16);
    std::shared_ptr<platform::Tilemap> filled;
    for (int i = 0; i < ground->tiles->numChildren(); ++i) {
        auto child = std::dynamic_pointer_cast<platform::Tilemap>(ground->tiles->getChildAt(i));
        ASSERT_TRUE(child);
        EXPECT_EQ(child->width(), 80) << i;
        if (child->numTiles() >= 2 && !filled) filled = child;
    }
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->getTileAt(1)->x, 16);
}

}  // namespace
}  // namespace tindral::test
