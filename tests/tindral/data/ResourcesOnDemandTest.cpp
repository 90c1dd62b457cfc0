// The game reads a resource when something first asks for it, at start-up as later on: what an atlas, the shared
// animation clock or a faulty record make of a resource depends on when that is.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "runtime/Error.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/io/AttributeValues.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Sound.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::test {
namespace {

namespace m = kit::mbs;
using models::actor::Animation;

class ResourcesOnDemand : public KitGame {
protected:
    ResourcesOnDemand() { kit = kit::GameKit::sample(); }
};

TEST_F(ResourcesOnDemand, AResourceOfAnAtlasSwitchedOnLaterIsLoadedAtItsFirstLookup) {
    // The sound names atlas 2, which is off at start, but is not one of its members: switching the atlas on
    // does not load it, its first lookup after the switch does.
    kit.atlas(2, "Later", {});
    kit.sound(20, "Far").head.atlasID = 2;
    boot();
    auto data = Data::get();
    data->loadAtlas(2);
    auto far = data->resources->get(20).as<models::Sound>();
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->src);
}

TEST_F(ResourcesOnDemand, AFaultyResourceThatNothingAsksForLeavesTheStartAlone) {
    // An actor type that no scene places, with a map value nested deeper than the reader follows.
    m::Value deep = 1;
    for (int i = 0; i <= io::AttributeValues::MAX_DEPTH; ++i) deep = m::ValueMap{{"in", deep}};
    kit.actorType(30, "Broken", 1)
        .snippets.push_back(m::Snippet{.id = 1, .properties = {{.id = 3, .type = "map", .value = deep}}});
    ASSERT_NO_THROW(boot());
    game->frames(3);
    EXPECT_TRUE(game->engine().scene);
    EXPECT_TRUE(Data::get()->resources->get(4).as<models::actor::ActorType>()) << "the others read as ever";
    EXPECT_THROW(Data::get()->resources->get(30), rt::TextError) << "the fault shows where it is asked for";
}

TEST_F(ResourcesOnDemand, AnAnimationJoinsTheSharedClockAtItsFirstUse) {
    m::Animation glow{.id = 0, .name = "Glow", .across = 3, .numFrames = 3, .width = 48};
    glow.durations = {100, 100, 100};
    glow.sync = true;
    kit.sprite(12, "Spark", {glow});
    kit.actorType(13, "Spark", 12);
    boot();
    auto sparks = [] {
        return std::count_if(Animation::allAnimations.begin(), Animation::allAnimations.end(), [](const auto& a) {
            auto sprite = a->getParent();
            return sprite && sprite->ID == 12;
        });
    };
    EXPECT_EQ(sparks(), 0) << "nothing has shown a spark yet, so no step advances its clock";

    game->frames(30, 10);
    auto type = Data::get()->resources->get(13).as<models::actor::ActorType>();
    ASSERT_TRUE(type);
    auto spark = game->engine().createActorOfType(type, 40, 40, 1);
    ASSERT_TRUE(spark);
    auto sprite = Data::get()->resources->get(12).as<models::actor::Sprite>();
    ASSERT_TRUE(sprite);
    auto model = sprite->animations->get(0);
    ASSERT_TRUE(model);
    EXPECT_EQ(sparks(), 1);
    // The synchronised animation's phase counts from here, not from the start of the game.
    EXPECT_EQ(model->sharedFrameIndex, 0);
    EXPECT_EQ(model->sharedTimer, 0);
    EXPECT_TRUE(model->graphicsLoaded);
    ASSERT_TRUE(spark->currAnimation);
    EXPECT_EQ(spark->currAnimation->getCurrentFrame(), 0);
}

}  // namespace
}  // namespace tindral::test
