/*
 * Exercises the Data registry on the kit's sample game: lookups by id and name, caching, traces
 * for misses, behaviour templates, atlas switching, reloads and failed start-ups. The DataTest
 * fixture opens the game and replaces the registry's readers with TestReaders, so what the
 * registry did can be told from counts: HeadReader counts reads, and CountingResource counts
 * loads, unloads and reloads. The test readers have to be in place before the first lookup,
 * because a resource once read is kept. The suites after DataTest install a game by hand, call
 * Data::get() and uninstall the game again, since there the registry is meant to fail.
 */
#include <gtest/gtest.h>

#include "TestReaders.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "support/EngineFixture.h"
#include "support/kit/GameKit.h"
#include "tindral/Data.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/models/GameModel.h"
#include "tindral/utils/LazyIntMap.h"
#include "tindral/utils/LazyStringMap.h"

namespace tindral::test {
namespace {

using kit::GameKit;

class DataTest : public EngineTest {
protected:
    // Swapping the readers after the base has opened the game is early enough, because opening
    // reads no resource. A test that needs another game calls this again after SetUp; the same
    // reader objects then serve both games, so their counts carry on.
    void open(GameKit&& game) {
        EngineTest::open(std::move(game), 0);
        readers.install(*data);
    }
    void SetUp() override {
        EngineTest::SetUp();
        open(GameKit::sample());
    }

    // Goes through the registry, so the first call for an id triggers the read. An unknown id
    // gives a null pointer, which tests compare with nullptr.
    std::shared_ptr<CountingResource> resource(rt::Int id) { return data->resources->get(id).as<CountingResource>(); }
    std::shared_ptr<CountingResource> named(const std::string& key) {
        return data->resourceMap->get(key).as<CountingResource>();
    }

    TestReaders readers;
};

TEST_F(DataTest, ResourcesByIdAndByName) {
    auto ship = resource(2);
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->kind, "MbsActorType");
    EXPECT_EQ(ship->name, "Ship");
    EXPECT_EQ(ship->sID, "2,Ship");
    EXPECT_EQ(ship->toString(), "2,Ship");

    // A sprite and an actor type share the name; the sprite's key carries a prefix.
    EXPECT_EQ(named("Ship"), ship);
    auto sprite = named("Sprite_Ship");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->kind, "MbsSprite");
    EXPECT_EQ(sprite->ID, 1);
    EXPECT_EQ(resource(1), sprite);

    struct Case {
        rt::Int id;
        const char* kind;
        const char* name;
        const char* key;
    };
    // Ids 3 and 4 are both named Enemy, and only the prefix on the sprite's key keeps them apart
    // by name. For the other kinds the key is the plain name.
    for (const Case& c : {Case{3, "MbsSprite", "Enemy", "Sprite_Enemy"}, Case{4, "MbsActorType", "Enemy", "Enemy"},
                          Case{5, "MbsFont", "Score Font", "Score Font"}, Case{6, "MbsMusic", "Shot", "Shot"},
                          Case{7, "MbsMusic", "Theme", "Theme"}, Case{8, "MbsTileset", "Tiles", "Tiles"},
                          Case{9, "MbsBackground", "Sky", "Sky"}, Case{10, "MbsBackground", "Stars", "Stars"}}) {
        auto r = resource(c.id);
        ASSERT_TRUE(r) << c.id;
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->name, c.name);
        EXPECT_EQ(named(c.key), r) << c.key;
        EXPECT_EQ(data->recordTypeName(c.id), c.kind);
    }
}

TEST_F(DataTest, NothingIsReadUntilAskedFor) {
    EXPECT_EQ(readers.actorType->reads + readers.sprite->reads + readers.font->reads, 0);
    EXPECT_EQ(data->resources->map->count(), 0);
    // The lookup tables are filled on opening, one entry per record: ids 1 to 10 and the custom
    // block 11. The map of finished objects stays empty until something is asked for.
    EXPECT_EQ(data->resourceLookup->count(), 11);
    EXPECT_EQ(data->behaviorLookup->count(), 3);
}

TEST_F(DataTest, OneObjectPerResourceWhateverTheLookup) {
    auto byId = resource(2);
    auto byName = named("Ship");
    auto sprite = named("Sprite_Ship");
    EXPECT_EQ(byId, byName);
    EXPECT_EQ(resource(1), sprite);
    EXPECT_EQ(readers.actorType->reads, 1);
    EXPECT_EQ(readers.sprite->reads, 1);

    // Reading every actor type keeps the one already handed out, and reads the others once.
    auto all = data->getAllActorTypes();
    ASSERT_EQ(all->length(), 2);
    EXPECT_TRUE(all->contains(byId));
    // The actor types are ids 2 and 4. Id 2 was read above, so listing them reads only id 4 and
    // the count goes from 1 to 2; the second listing and the lookups of Enemy leave it there.
    EXPECT_EQ(readers.actorType->reads, 2);
    auto again = data->getAllActorTypes();
    EXPECT_EQ(again->length(), 2);
    EXPECT_EQ(readers.actorType->reads, 2);
    EXPECT_EQ(resource(4), named("Enemy"));
    EXPECT_EQ(readers.actorType->reads, 2);
    // Only actor types are in the list.
    for (const auto& r : *all) EXPECT_EQ(std::static_pointer_cast<CountingResource>(r)->kind, "MbsActorType");
}

TEST_F(DataTest, MissingIdsAndNamesAreTracedOnEveryLookup) {
    rt::TraceCapture traces;
    EXPECT_EQ(resource(99), nullptr);
    EXPECT_EQ(resource(99), nullptr);
    EXPECT_EQ(named("Nobody"), nullptr);
    // A missing behaviour gives null without a trace, so four lookups leave only three lines. Id
    // 99 appears twice because a miss is not remembered.
    EXPECT_EQ(data->behaviors->get(99), rt::Dynamic());
    EXPECT_EQ(traces.lines(),
              (std::vector<std::string>{"com/tindral/Data:211: Error: resource with id 99 doesn't exist.",
                                        "com/tindral/Data:211: Error: resource with id 99 doesn't exist.",
                                        "com/tindral/Data:199: Resource with name Nobody doesn't exist."}));
}

TEST_F(DataTest, RecordsWithoutAReaderGiveNothing) {
    rt::TraceCapture traces;
    // The record exists but no reader accepts its type, so the result is null without the trace
    // that an unknown id leaves.
    EXPECT_EQ(data->resources->get(11), rt::Dynamic());  // the custom block
    EXPECT_TRUE(traces.lines().empty());
    // The six kinds without their readers read as nothing too.
    data->readers.clear();
    // Id 2 has not been looked up before in this test, so no kept object can answer and the empty
    // reader list decides the result.
    EXPECT_EQ(data->resources->get(2), rt::Dynamic());
}

TEST_F(DataTest, LaterDuplicatesWin) {
    GameKit game;
    game.actorType(20, "First", 1);
    game.actorType(20, "Second", 1);
    game.behavior(3, "Old", "scripts.Old");
    game.behavior(3, "New", "scripts.New");
    open(std::move(game));
    EXPECT_EQ(resource(20)->name, "Second");
    // The earlier name stays a valid key, but it leads to the object of id 20, which was read from
    // the second record and is named Second.
    EXPECT_EQ(named("First"), resource(20));
    EXPECT_EQ(data->behaviors->get(3).as<behavior::Behavior>()->name, "New");
}

TEST_F(DataTest, ANestedReadOfTheSameKindLeavesTheOuterRecordAlone) {
    // Reading sprite 1 asks for sprite 3 halfway through. The id check ends the recursion, as the
    // read of 3 runs this callback too.
    readers.sprite->whileReading = [&](rt::Int id) {
        if (id == 1) resource(3);
    };
    auto ship = resource(1);
    ASSERT_TRUE(ship);
    // HeadReader takes the name after the callback, so a record view shared by both reads would
    // give Enemy here. Two reads in total show that the later lookup of 3 reuses the nested
    // result.
    EXPECT_EQ(ship->name, "Ship");
    EXPECT_EQ(resource(3)->name, "Enemy");
    EXPECT_EQ(readers.sprite->reads, 2);
}

TEST_F(DataTest, BehaviourTemplates) {
    auto movement = data->behaviors->get(1).as<behavior::Behavior>();
    ASSERT_TRUE(movement);
    EXPECT_EQ(movement->name, "Movement");
    EXPECT_EQ(movement->classname, "scripts.Design_1_1_Movement");
    EXPECT_EQ(movement->type, "actor");
    EXPECT_TRUE(movement->enabled);
    EXPECT_TRUE(movement->drawable);
    EXPECT_FALSE(movement->isEvent);
    EXPECT_FALSE(movement->engine);
    EXPECT_FALSE(movement->cls);
    // A template belongs to no actor, so its parent is null. Attributes are keyed by their id
    // written as a string.
    EXPECT_TRUE(movement->parent.isNull());
    ASSERT_EQ(movement->attributes->count(), 3);
    auto speed = movement->attributes->get("1");
    EXPECT_EQ(speed->fieldName, "_Speed");
    EXPECT_EQ(speed->fullName, "Speed");
    EXPECT_EQ(speed->type, "number");
    EXPECT_EQ(speed->value, rt::Dynamic(2.5));
    EXPECT_FALSE(speed->hidden);
    auto names = movement->attributes->get("2")->value.as<rt::DynamicArray>();
    ASSERT_TRUE(names);
    EXPECT_EQ(names->join(","), "a,b");
    // A map value becomes a StringMap and is converted in depth: the list under "levels" arrives
    // as an array too.
    auto options = movement->attributes->get("3")->value.as<rt::StringMap<rt::Dynamic>>();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->get("mode"), rt::Dynamic("fast"));
    EXPECT_EQ(options->get("levels").as<rt::DynamicArray>()->join(","), "1,2");

    // An event sheet's attributes are all hidden.
    auto events = data->behaviors->get(2).as<behavior::Behavior>();
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->isEvent);
    EXPECT_TRUE(events->attributes->get("1")->hidden);
    // Each lookup of a template read once gives the same object.
    EXPECT_EQ(data->behaviors->get(1).as<behavior::Behavior>(), movement);
}

TEST_F(DataTest, AtlasesLoadAndDropTheirMembersGraphics) {
    rt::TraceCapture traces;
    auto model = models::GameModel::get();
    model->loadScenes();
    EXPECT_TRUE(model->atlases->get(0)->active);
    EXPECT_FALSE(model->atlases->get(1)->active);

    data->loadAtlas(1);
    // None of these ids was looked up before the atlas was loaded, yet each member has been loaded
    // exactly once.
    for (rt::Int id : {8, 9, 10}) EXPECT_EQ(resource(id)->loads, 1) << id;
    EXPECT_TRUE(model->atlases->get(1)->active);
    EXPECT_TRUE(resource(8)->isAtlasActive());
    data->loadAtlas(1);  // already active: traced only
    for (rt::Int id : {8, 9, 10}) EXPECT_EQ(resource(id)->loads, 1) << id;

    data->unloadAtlas(1);
    data->unloadAtlas(1);
    // The second unload found the atlas inactive, so it left a trace but did not touch the
    // members' counts.
    for (rt::Int id : {8, 9, 10}) EXPECT_EQ(resource(id)->unloads, 1) << id;
    EXPECT_FALSE(resource(8)->isAtlasActive());

    data->unloadAtlas(0);
    for (rt::Int id = 1; id <= 7; ++id) EXPECT_EQ(resource(id)->unloads, 1) << id;
    // An unknown atlas id is traced like any other and otherwise ignored.
    data->loadAtlas(42);
    EXPECT_EQ(traces.lines(), (std::vector<std::string>{
                                  "com/tindral/Data:304: Load Atlas: 1", "com/tindral/Data:304: Load Atlas: 1",
                                  "com/tindral/Data:327: Unload Atlas: 1", "com/tindral/Data:327: Unload Atlas: 1",
                                  "com/tindral/Data:327: Unload Atlas: 0", "com/tindral/Data:304: Load Atlas: 42"}));
}

TEST_F(DataTest, ScaledResourcesReloadWhenTheirAtlasIsActive) {
    // Reads everything first, so that each id has an object whose list can show a reload or the
    // lack of one.
    for (rt::Int id = 1; id <= 10; ++id) ASSERT_TRUE(resource(id)) << id;
    data->reloadScaledResources();
    for (rt::Int id = 1; id <= 10; ++id) {
        const bool reloads = id == 1 || id == 3 || id == 5;  // sprites and the font of the active atlas
        EXPECT_EQ(resource(id)->reloads, reloads ? std::vector<rt::Int>{-1} : std::vector<rt::Int>{}) << id;
    }
    // The base reload unloads, then loads.
    EXPECT_EQ(resource(5)->unloads, 1);
    EXPECT_EQ(resource(5)->loads, 1);

    data->loadAtlas(1);
    data->reloadScaledResources();
    // One entry, not two: the first round skipped id 8 while atlas 1 was off. The sound and the
    // actor type stay out although their atlas is active.
    EXPECT_EQ(resource(8)->reloads, std::vector<rt::Int>{-1});
    EXPECT_EQ(resource(6)->reloads, std::vector<rt::Int>{});
    EXPECT_EQ(resource(2)->reloads, std::vector<rt::Int>{});
}

TEST_F(DataTest, AResourceOfAnAtlasThatDoesNotExistIsNeverActive) {
    models::Resource orphan(12, "Orphan", 77);
    EXPECT_EQ(orphan.sID, "12,Orphan");
    EXPECT_FALSE(orphan.isAtlasActive());
    models::Resource member(13, "Member", 0);
    EXPECT_TRUE(member.isAtlasActive());  // atlas 0 of the kit is active
}

TEST_F(DataTest, TheBaseReloadUnloadsThenLoadsTheWholeResource) {
    struct Recording : models::Resource {
        void loadGraphics() override { calls.push_back("load"); }
        void unloadGraphics() override { calls.push_back("unload"); }
        std::vector<std::string> calls;
    };
    // The base class treats every part alike. The order matters, since loading before unloading
    // would leave the resource without graphics.
    for (rt::Int part : {-1, 0, 3}) {
        Recording r;
        r.reloadGraphics(part);
        EXPECT_EQ(r.calls, (std::vector<std::string>{"unload", "load"})) << part;
    }
}

TEST_F(DataTest, ResetMakesANewRegistry) {
    auto first = Data::get();
    EXPECT_EQ(Data::get(), first);
    EXPECT_EQ(rt::ClassRegistry::find("com.tindral.Data")->getStatic("instance"), rt::Dynamic(first));
    Data::resetStatics();
    EXPECT_EQ(Data::instance, nullptr);
    // Holding first keeps the old registry alive, so the new one cannot reuse its address and pass
    // for the same object.
    EXPECT_NE(Data::get(), first);
}

struct MissingFile {
    const char* path;
};

class DataMissingFileTest : public ::testing::TestWithParam<MissingFile> {
protected:
    // Runs even when the test body stops early at FAIL, so the incomplete game does not stay
    // installed for the next test.
    void TearDown() override { GameKit::uninstall(); }
};

TEST_P(DataMissingFileTest, NoRegistryWithoutAllFourFiles) {
    GameKit game = GameKit::sample();
    game.omit(GetParam().path);
    game.install();
    try {
        Data::get();
        FAIL() << "no error";
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Data - Could not load game. Check your logs for a possible cause.");
    }
    // A failed start must not leave a half-made registry behind for a later get() to return.
    EXPECT_EQ(Data::instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, DataMissingFileTest,
                         ::testing::Values(MissingFile{"assets/data/game.mbs"}, MissingFile{"assets/data/scenes.mbs"},
                                           MissingFile{"assets/data/resources.mbs"},
                                           MissingFile{"assets/data/behaviors.mbs"}),
                         [](const ::testing::TestParamInfo<MissingFile>& info) {
                             // Test names may not contain slashes or dots, so
                             // "assets/data/game.mbs" is cut to "game.mbs" and then to "game".
                             std::string name = info.param.path;
                             name = name.substr(name.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

TEST(DataDamage, ADamagedFileIsATextErrorAndLeavesNoRegistry) {
    GameKit game = GameKit::sample();
    // The file is present but its content cannot be read, so the failure comes from parsing and
    // not from a missing file.
    game.file("assets/data/resources.mbs", {0, 0, 0, 2, 1, 2, 3});
    game.install();
    EXPECT_THROW(Data::get(), rt::TextError);
    EXPECT_EQ(Data::instance, nullptr);
    GameKit::uninstall();
}

}  // namespace
}  // namespace tindral::test
