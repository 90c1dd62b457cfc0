// Actors of a running scene: where construction places them and what it gives them, their moves between layers,
// and the members reached by name with their optional arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Sprite.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/BehaviorManager.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorTweenProperties.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/utils/ColorMatrix.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::test {
namespace {

using models::Actor;

// The sample game: layers Ground (ID 0, the front), Actors (ID 1, the back) and the background Sky (ID 2); the
// ship (actor 0, with the behaviour "Movement") and an enemy (actor 1), both on Actors.
class ActorInScene : public KitGame {
protected:
    void SetUp() override { boot(kit::GameKit::sample()); }
    std::shared_ptr<Actor> ship() { return engine().getActor(0); }
    rt::Dynamic call(Actor& a, const char* name, std::vector<rt::Dynamic> args = {}) {
        return Actor::staticClass().callMethod(a, name, args);
    }
};

TEST_F(ActorInScene, ConstructionPlacesTheActorAndMakesItsBehaviours) {
    auto a = ship();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getLayerID(), 1);
    EXPECT_TRUE(a->layer->actorContainer->contains(a));
    ASSERT_TRUE(a->behaviors->hasBehavior("Movement"));
    EXPECT_EQ(a->behaviors->cache->get("Movement")->parent.as<Actor>(), a);

    // An unknown layer is reported once and the top layer used.
    auto type = Data::get()->resources->get(4).as<models::actor::ActorType>();
    auto mark = game->mark();
    auto made = engine().createActorOfType(type, 8, 8, 42);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->layer, engine().topLayer);
    int reports = 0;
    for (const auto& line : game->tracesSince(mark))
        reports += line.find("Layer ID \"42\" does not exist") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(ActorInScene, LayerMovesByName) {
    auto a = ship();
    auto enemy = engine().getActor(1);
    ASSERT_TRUE(a && enemy);
    auto ground = engine().getLayerById(0), actors = engine().getLayerById(1), sky = engine().getLayerById(2);
    struct Step {
        const char* op;
        rt::Dynamic arg;
        std::shared_ptr<models::scene::RegularLayer> layer;  // null: the HUD layer
        rt::Int zIndex;                                      // -2: not checked
    } steps[] = {
        {"bringForward", {}, ground, -2},
        {"bringForward", {}, ground, -2},  // nothing above but the background
        {"sendBackward", {}, actors, -2},
        {"sendBackward", {}, actors, -2},
        {"bringToFront", {}, ground, -2},
        {"sendToBack", {}, actors, 0},  // under the enemy
        {"bringToFront", {}, ground, -2},
        {"moveToLayer", rt::toDynamic(actors), actors, 1},  // over the enemy
        {"moveToLayer", rt::toDynamic(sky), actors, -2},    // a background holds no actors
        {"anchorToScreen", {}, nullptr, -2},
        {"bringToFront", {}, nullptr, -2},  // an anchored actor stays where it is
        {"sendToBack", {}, nullptr, -2},
        {"moveToLayer", rt::toDynamic(ground), nullptr, -2},
        {"anchorToScreen", {}, nullptr, -2},
        {"unanchorFromScreen", {}, actors, -2},
        {"unanchorFromScreen", {}, actors, -2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.op);
        call(*a, s.op, {s.arg});
        if (s.layer) {
            EXPECT_EQ(a->layer, s.layer);
            EXPECT_FALSE(a->isAnchoredToScreen());
        } else {
            EXPECT_EQ(a->layer, engine().hudLayer);
            EXPECT_TRUE(a->isAnchoredToScreen());
            EXPECT_EQ(a->cachedLayer, actors);
        }
        EXPECT_EQ(a->parent(), a->layer->actorContainer.get());
        if (s.zIndex != -2) {
            EXPECT_EQ(a->getZIndex(), s.zIndex);
        }
    }
    EXPECT_EQ(enemy->layer, actors);
}

TEST_F(ActorInScene, OptionalArgumentsByNameTakeTheirDefaults) {
    auto a = ship();
    ASSERT_TRUE(a);
    a->realX += 0.4;
    EXPECT_EQ(call(*a, "getX").toFloat(), a->getX(true));
    EXPECT_EQ(call(*a, "getX", {false}).toFloat(), a->getX(false));

    call(*a, "moveTo", {10, 20});
    EXPECT_EQ(a->tweenProps->xy->duration, 1000);
    call(*a, "moveTo", {10, 20, 0.25});
    EXPECT_EQ(a->tweenProps->xy->duration, 250);
    call(*a, "growTo");
    EXPECT_EQ(a->tweenProps->realScaleXY->duration, 1000);
    EXPECT_EQ(a->tweenProps->realScaleXY->endValue1, 1);
    EXPECT_EQ(a->tweenProps->realScaleXY->endValue2, 1);
    call(*a, "fadeTo", {0, rt::Dynamic()});  // a null argument counts as missing
    EXPECT_EQ(a->tweenProps->alpha->duration, 1000);

    const rt::Float before = a->getAngle();
    call(*a, "rotate", {M_PI / 2});  // in radians unless told otherwise
    EXPECT_NEAR(a->getAngle() - before, M_PI / 2, 1e-6);

    // The by-name binding of a method with defaults still equals another binding of it.
    auto f1 = Actor::staticClass().getField(*a, "moveTo"), f2 = Actor::staticClass().getField(*a, "moveTo");
    EXPECT_EQ(f1, f2);
}

TEST_F(ActorInScene, DrawingMembersByName) {
    auto a = ship();
    ASSERT_TRUE(a && a->currAnimation);
    auto filters = std::make_shared<rt::DynamicArray>();
    filters->push(rt::toDynamic(std::make_shared<utils::ColorMatrix>()->adjustBrightness(0.5)->getFilter()));
    filters->push(rt::Dynamic(7));  // not a filter: left out
    call(*a, "setFilter", {rt::toDynamic(filters)});
    ASSERT_TRUE(a->bitmapFilters);
    EXPECT_EQ(a->bitmapFilters->length(), 1);
    EXPECT_EQ(a->currAnimation->filter, a->bitmapFilters);
    call(*a, "setFilter", {rt::toDynamic(filters)});
    EXPECT_EQ(a->bitmapFilters->length(), 2);  // filters add up

    call(*a, "setBlendMode", {static_cast<rt::Int>(platform::BlendMode::SCREEN)});
    EXPECT_EQ(a->blendMode(), platform::BlendMode::SCREEN);
    call(*a, "resetBlendMode");
    EXPECT_EQ(a->blendMode(), platform::BlendMode::NORMAL);

    auto g = std::make_shared<graphics::G>();
    auto target = std::make_shared<platform::Sprite>();
    g->graphics = target->graphics();
    call(*a, "drawImage", {rt::Dynamic()});
    call(*a, "drawImage", {rt::toDynamic(g)});
    EXPECT_FALSE(target->graphics()->empty());
}

}  // namespace
}  // namespace tindral::test
