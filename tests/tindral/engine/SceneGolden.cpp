// A running kit scene drawn by the engine and compared with tests/golden.
#include <gtest/gtest.h>

#include "Golden.h"
#include "platform/display/BitmapData.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/geom/Matrix.h"
#include "runtime/Function.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/utils/ColorMatrix.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;

constexpr int TOLERANCE = 2;

// The golden 16 x 16 picture as a sprite sheet at an asset scale.
std::vector<std::uint8_t> sheetAt(int scale) {
    auto sheet = std::make_shared<platform::BitmapData>(16 * scale, 16 * scale, true, 0);
    platform::Matrix grow;
    grow.scale(scale, scale);
    sheet->draw(*golden::sprite16(), &grow);
    return sheet->encodePNG();
}

// Three ships on one layer over a dark background: one plain, one through a colour-vision filter, one turned;
// the scene's drawing listener writes a score in the built-in font.
TEST(SceneGolden, ActorsTextAndAFilter) {
    kit::GameKit k;
    k.sprite(1, "Ship", {m::Animation{.id = 0, .name = "Idle"}});
    k.actorType(2, "Ship", 1).groupID = 3;
    k.atlas(0, "Common", {1, 2}, true);
    for (int scale : k.scales) k.file("assets/graphics/" + std::to_string(scale) + "x/sprite-1-0.png", sheetAt(scale));
    auto& s = k.scene(0, "Golden");
    s.width = 80;
    s.height = 130;
    s.tileWidth = s.tileHeight = 16;
    s.layers = {m::ColorBackground{.color = 0x1F0E1C}, m::Layer{.id = 0, .name = "Actors", .order = 0}};
    s.actors = {{.aid = 0, .typeID = 2, .x = 8, .y = 24, .z = 0},
                {.aid = 1, .typeID = 2, .x = 48, .y = 40, .z = 0},
                {.aid = 2, .typeID = 2, .x = 24, .y = 80, .z = 0}};
    engine::EngineHarness game(k);
    Engine& e = game.engine();

    auto grey =
        std::make_shared<utils::ColorMatrix>()->applyColorDeficiency(utils::ColorDeficiencyTypes::Achromatopsia);
    e.getActor(1)->setFilter(models::Actor::Filters::of({grey->getFilter()}));
    e.getActor(2)->setAngle(30, false);
    e.whenDrawingListeners->push(rt::Function::variadic([](std::span<const rt::Dynamic> args) {
        if (auto g = args.empty() ? nullptr : args[0].as<graphics::G>()) g->drawString("SCORE 420", 2, 2);
        return rt::Dynamic();
    }));
    game.frames(3);
    EXPECT_TRUE(golden::matches("engine_scene", game.frame(), TOLERANCE));
}

}  // namespace
}  // namespace tindral::test
