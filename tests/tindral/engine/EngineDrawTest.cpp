// The engine's drawing pass: where the drawing listeners of actors draw.
#include <gtest/gtest.h>

#include <map>

#include "runtime/Function.h"
#include "support/engine/EngineHarness.h"
#include "support/kit/GameKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;

constexpr std::uint32_t MAGENTA = 0xFFFF00FF;

// A scene twice the screen's size with two actors that draw a 4 x 4 square at their own corner: one in the scene
// and one anchored to the screen. The camera is moved away from the scene's corner, so the scene's actor must be
// drawn where the camera shows it and the anchored one where it stands on the screen.
TEST(EngineDraw, ActorDrawingListenersDrawFromTheActorsCornerAsTheCameraShowsIt) {
    kit::GameKit k;
    k.sprite(1, "Ship");
    k.actorType(2, "Ship", 1).groupID = 3;
    k.atlas(0, "Common", {1, 2}, true);
    auto& s = k.scene(0, "Wide");
    s.width = 160;
    s.height = 260;
    s.tileWidth = s.tileHeight = 16;
    s.layers = {m::ColorBackground{.color = 0x000000}, m::Layer{.id = 0, .name = "Actors", .order = 0}};
    s.actors = {{.aid = 0, .typeID = 2, .x = 40, .y = 60, .z = 0}, {.aid = 1, .typeID = 2, .x = 10, .y = 100, .z = 0}};
    engine::EngineHarness game(k);
    Engine& e = game.engine();
    ASSERT_EQ(Engine::SCALE, 4);

    auto inScene = e.getActor(0);
    auto onScreen = e.getActor(1);
    ASSERT_TRUE(inScene && onScreen);
    onScreen->anchorToScreen();
    ASSERT_TRUE(onScreen->isHUD);

    struct Seen {
        bool drawActor = false;
        const void* actor = nullptr;
        double x = 0, y = 0;
    };
    std::map<const models::Actor*, Seen> seen;
    for (const auto& a : {inScene, onScreen}) {
        const models::Actor* key = a.get();
        a->whenDrawingListeners->push(rt::Function::variadic([&seen, key](std::span<const rt::Dynamic> args) {
            auto g = args.empty() ? nullptr : args[0].as<graphics::G>();
            if (!g) return rt::Dynamic();
            seen[key] = {g->drawActor, g->actor.get(), g->x, g->y};
            g->fillColor = 0xFF00FF;
            g->fillRect(0, 0, 4, 4);
            return rt::Dynamic();
        }));
    }
    e.moveCamera(60, 80);  // the screen's corner at (20, 15) in the scene
    ASSERT_EQ(Engine::cameraX, 80);
    ASSERT_EQ(Engine::cameraY, 60);
    game.frames(2);

    struct Case {
        const char* name;
        std::shared_ptr<models::Actor> actor;
        int left, top;  // where its square lands on the screen, in window pixels
    };
    const Case cases[] = {
        {"in the scene", inScene, (40 - 20) * 4, (60 - 15) * 4},
        {"anchored to the screen", onScreen, 10 * 4, 100 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(seen.count(c.actor.get()));
        const Seen& at = seen[c.actor.get()];
        EXPECT_TRUE(at.drawActor);
        EXPECT_EQ(at.actor, static_cast<const graphics::DrawnActor*>(c.actor.get()));
        EXPECT_EQ(at.x, c.actor->colX * 4);
        EXPECT_EQ(at.y, c.actor->colY * 4);
        EXPECT_EQ(game.frame().pixel(c.left + 1, c.top + 1), MAGENTA);
        EXPECT_EQ(game.frame().pixel(c.left + 14, c.top + 14), MAGENTA);
        EXPECT_NE(game.frame().pixel(c.left + 17, c.top + 17), MAGENTA) << "the square is 4 scene pixels wide";
    }
    EXPECT_NE(game.frame().pixel(1, 1), MAGENTA) << "nothing is drawn from the screen's corner";
    EXPECT_NE(game.frame().pixel(40 * 4 + 1, 60 * 4 + 1), MAGENTA) << "the scene's actor is corrected for the camera";
}

}  // namespace
}  // namespace tindral::test
