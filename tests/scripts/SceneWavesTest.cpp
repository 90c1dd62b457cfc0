#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "SceneFixture.h"
#include "platform/display/BitmapData.h"
#include "platform/system/MainThreadQueue.h"
#include "platform/system/Random.h"
#include "tindral/models/scene/RegularLayer.h"

namespace tindral::test {

namespace scene_waves_test {

constexpr rt::Int ENEMY_TYPES[] = {16, 25, 30, 45, 134, 201};

struct Corner {
    rt::Float x, y;
};

}  // namespace scene_waves_test

using scene_waves_test::Corner;
using scene_waves_test::ENEMY_TYPES;

class SceneWavesTest : public SceneGameTest {
protected:
    void TearDown() override {
        platform::Random::setSource({});
        SceneGameTest::TearDown();
    }
    std::vector<std::shared_ptr<models::Actor>> liveEnemies() {
        std::vector<std::shared_ptr<models::Actor>> all;
        for (rt::Int type : ENEMY_TYPES) {
            for (const auto& a : liveActorsOfType(type)) all.push_back(a);
        }
        return all;
    }
    // Takes every enemy away without ending a wave.
    void clearEnemies() {
        auto& s = scene();
        s._Enemies = 1e9;
        for (const auto& a : liveEnemies()) Script::recycleActor(a);
        s._Enemies = 0;
    }
    void freeSlots(std::initializer_list<rt::Int> slots) {
        auto list = std::make_shared<rt::DynamicArray>();
        for (rt::Int slot : slots) list->push(rt::Dynamic(slot));
        scene()._MainGridLocations = list;
    }
    std::vector<rt::Float> slotsLeft() {
        std::vector<rt::Float> out;
        if (auto list = scene()._MainGridLocations) {
            for (rt::Int i = 0; i < list->length(); ++i) out.push_back(list->getDynamic(i).toFloat());
        }
        return out;
    }
    std::vector<Corner> corners(rt::Int type) {
        std::vector<Corner> out;
        for (const auto& a : liveActorsOfType(type)) out.push_back({a->getX(false), a->getY(false)});
        std::sort(out.begin(), out.end(),
                  [](const Corner& a, const Corner& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        return out;
    }
    void expectCorners(rt::Int type, std::vector<Corner> expected, const std::string& what) {
        std::sort(expected.begin(), expected.end(),
                  [](const Corner& a, const Corner& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        auto got = corners(type);
        ASSERT_EQ(got.size(), expected.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 0.5) << what << " #" << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 0.5) << what << " #" << i;
        }
    }
};

// A wave's budget is its number plus 3, spent in the one buying pass: every enemy made is counted, the points
// end at 0 or one below (a formation may cost more than what is left), the front row opens at most once and a
// wave has at most one Lancer.
TEST_F(SceneWavesTest, EveryWaveSpendsItsBudgetInOnePass) {
    untilLaidOut();
    // A tutorial prompt comes whatever the game is doing, and pauses the wave's steps with the game.
    allTutorialsSeen();
    auto& s = scene();
    for (std::uint64_t seed : {11u, 23u}) {
        for (int wave : {1, 2, 3, 4, 6, 10, 21, 40, 250}) {
            const std::string what = "seed " + std::to_string(seed) + " wave " + std::to_string(wave);
            platform::Random::seed(seed * 1000 + wave);
            s._Wave = wave;
            s._Lancer = false;
            s._customEvent_WaveGeneration();
            platform::MainThreadQueue::settle();  // the wave starts once its save reports
            EXPECT_EQ(s._WavePoints, wave + 3) << what;
            EXPECT_EQ(slotsLeft(), (std::vector<rt::Float>{1, 2, 3})) << what;
            EXPECT_FALSE(s._Front) << what;
            run(1600);
            EXPECT_LE(s._WavePoints, 0) << what;
            EXPECT_GE(s._WavePoints, -1) << what;
            EXPECT_EQ(s._WavePoints, std::floor(s._WavePoints)) << what;
            EXPECT_EQ(s._Enemies, static_cast<rt::Float>(liveEnemies().size())) << what;
            EXPECT_LE(liveActorsOfType(30).size(), 1u) << what;
            if (wave >= 201) {
                EXPECT_EQ(liveActorsOfType(134).size(), 1u) << what;
            }
            auto left = slotsLeft();
            for (rt::Float slot : {1, 2, 3, 4, 5, 6}) EXPECT_LE(std::count(left.begin(), left.end(), slot), 1) << what;
            clearEnemies();
        }
    }
}

// The wave's start: banner, the "incoming" flag for 850 ms, protection of the ship while the wave flies in.
TEST_F(SceneWavesTest, AWaveStartsWithItsBannerFlagAndProtection) {
    untilLaidOut();
    auto& s = scene();
    allTutorialsSeen();
    Script::setGameAttribute("Score", rt::Dynamic(30));
    Script::setGameAttribute("TopScore", rt::Dynamic(30));
    Script::setGameAttribute("HighestWave", rt::Dynamic(0));
    s._Game = true;
    s._Wave = 4;
    s._customEvent_WaveGeneration();
    platform::MainThreadQueue::settle();  // the wave starts once its save reports
    EXPECT_EQ(attr("TopScore"), 30);
    EXPECT_EQ(attr("HighestWave"), 3);
    auto banners = liveActorsOfType(41);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_NEAR(banners[0]->getX(false), 13, 0.5);
    EXPECT_NEAR(banners[0]->getY(false), 42.9, 1.0);
    run(100);
    EXPECT_TRUE(s._IncomingDraw);
    run(900);
    EXPECT_FALSE(s._IncomingDraw);
    run(600);
    EXPECT_TRUE(liveActorsOfType(41).empty()) << "the banner leaves after a second";
    EXPECT_TRUE(Script::getGameAttribute("SpawnProtect").toBool());
    EXPECT_GT(s._Enemies, 0);
    run(1000);
    EXPECT_FALSE(Script::getGameAttribute("SpawnProtect").toBool());

    // While a lost ship's successor is on its way the protection stays for that ship to end.
    clearEnemies();
    s._Game = false;
    s._customEvent_WaveGeneration();
    run(2600);
    EXPECT_TRUE(Script::getGameAttribute("SpawnProtect").toBool());
}

// The banner's word shows only while its number does: never "WAVE" with no number after it.
TEST_F(SceneWavesTest, TheBannerShowsItsWordOnlyWithItsNumber) {
    untilLaidOut();
    auto& s = scene();
    allTutorialsSeen();
    s._Game = true;
    s._Wave = 2;
    s._customEvent_WaveGeneration();
    platform::MainThreadQueue::settle();
    auto banners = liveActorsOfType(41);
    ASSERT_EQ(banners.size(), 1u);
    const auto banner = banners[0];
    auto showsWord = [&banner] {
        const auto image = banner->getCurrentImage();
        if (!image || banner->alpha() <= 0) return false;
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                if (image->getPixel32(x, y) >> 24) return true;
            }
        }
        return false;
    };
    int stepsShown = 0;
    for (int ms = 0; ms <= 1100 && !banner->recycled; ms += 10) {
        if (showsWord()) {
            ++stepsShown;
            EXPECT_TRUE(s._IncomingDraw) << "the word shows without its number at " << ms << " ms";
        }
        run(10);
    }
    EXPECT_TRUE(banner->recycled);
    EXPECT_GT(stepsShown, 60) << "the word shows for most of the banner's second";
}

// Only the death that empties the wave starts the next one, 2 s later; deaths beyond it start nothing, and
// none counts after game over.
TEST_F(SceneWavesTest, TheLastEnemyOfAWaveStartsTheNextOnce) {
    untilLaidOut();
    allTutorialsSeen();
    auto& s = scene();
    s._Wave = 2;
    s._Enemies = 1;
    auto a = Script::createRecycledActorOnLayer(Script::getActorType(16), 10, 10, engine().getLayerByName("Main"));
    auto b = Script::createRecycledActorOnLayer(Script::getActorType(16), 30, 10, engine().getLayerByName("Main"));
    Script::recycleActor(a);
    Script::recycleActor(b);
    EXPECT_EQ(s._Enemies, 0);
    EXPECT_EQ(attr("LifetimeWavesCleared"), 1);
    run(1900);
    EXPECT_EQ(s._Wave, 2);
    run(200);
    EXPECT_EQ(s._Wave, 3) << "one cleared wave, one step on";
    EXPECT_EQ(liveActorsOfType(41).size(), 1u);

    // A game that ends while the next wave is due still keeps its records, but the wave shows and buys nothing.
    run(1600);
    clearEnemies();
    for (const auto& banner : liveActorsOfType(41)) Script::recycleActor(banner);
    s._Enemies = 1;
    auto c = Script::createRecycledActorOnLayer(Script::getActorType(16), 10, 10, engine().getLayerByName("Main"));
    Script::recycleActor(c);
    s._GameOver = true;
    s._Kills = 12;
    run(2100);
    EXPECT_EQ(s._Wave, 4);
    EXPECT_EQ(attr("MostKills"), 12);
    EXPECT_TRUE(liveActorsOfType(41).empty());
    run(1600);
    EXPECT_TRUE(liveEnemies().empty());
    auto d = Script::createRecycledActorOnLayer(Script::getActorType(16), 10, 10, engine().getLayerByName("Main"));
    Script::recycleActor(d);
    EXPECT_EQ(s._Enemies, 0);
    EXPECT_EQ(attr("LifetimeWavesCleared"), 2);
}

// Formations around the slot they take, on the 80-wide screen: columns at 20, 40 and 60, rows at 16 and 42.
TEST_F(SceneWavesTest, FormationsSitAroundTheirSlot) {
    untilLaidOut();
    auto& s = scene();
    struct Case {
        const char* event;
        std::vector<rt::Int> free;
        rt::Int type;
        std::vector<Corner> placed;
        rt::Float enemies, price;
        std::vector<rt::Float> left;
    };
    const Case cases[] = {
        {"Bomber2", {1}, 16, {{12, 20}, {20, 20}}, 2, 0, {}},
        {"Bomber3S", {3}, 16, {{56, 16}, {52, 27}, {60, 27}}, 3, 3, {}},
        {"Bomber5", {4}, 16, {{12, 42}, {20, 42}, {8, 53}, {16, 53}, {24, 53}}, 5, 3, {}},
        {"Bomber5", {2, 6}, 16, {{28, 16}, {36, 16}, {44, 16}, {32, 27}, {40, 27}}, 5, 3, {6}},
        {"Bomber5S", {5}, 16, {}, 0, 0, {}},
        {"MidBeamerS", {3}, 25, {{53, 20}}, 1, 5, {}},
        {"Carrier", {6}, 201, {{50, 42}}, 1, 6, {}},
        {"CarrierS", {}, 201, {}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.event) + " on " + std::to_string(c.free.size()) + " free";
        clearEnemies();
        auto list = std::make_shared<rt::DynamicArray>();
        for (rt::Int slot : c.free) list->push(rt::Dynamic(slot));
        s._MainGridLocations = list;
        // The first free slot is taken.
        platform::Random::setSource([] { return 0.0; });
        s._WavePoints = 10;
        Script::shoutToScene(std::string("_customEvent_") + c.event);
        platform::Random::setSource({});
        // Actors taken back from the pool show their new place from the next step on.
        run(10);
        expectCorners(c.type, c.placed, what);
        EXPECT_EQ(s._Enemies, c.enemies) << what;
        EXPECT_EQ(s._WavePoints, 10 - c.price) << what;
        EXPECT_EQ(slotsLeft(), c.left) << what;
    }
}

// The placements that take no slot: the Miner anywhere in the upper band, one Lancer per wave at the top, the
// SideBeamer outside a side, and the SuperBeamer over the whole back row.
TEST_F(SceneWavesTest, FreePlacements) {
    untilLaidOut();
    auto& s = scene();
    s._WavePoints = 20;
    s._customEvent_Lancer();
    s._customEvent_LancerS();
    expectCorners(30, {{40, 9}}, "one Lancer");
    EXPECT_EQ(s._WavePoints, 15);
    EXPECT_TRUE(s._Lancer);

    struct Side {
        double sideDraw, rowDraw;
        Corner placed;
    };
    // The side is drawn first (1 of 2: the left), then the row (1 of 9: the lower).
    for (const Side& c : {Side{0.9, 0.5, {-20, 20}}, Side{0.1, 0.05, {100, 46}}}) {
        clearEnemies();
        std::vector<double> draws{c.sideDraw, c.rowDraw};
        std::size_t next = 0;
        platform::Random::setSource([&] { return draws[std::min(next++, draws.size() - 1)]; });
        s._WavePoints = 10;
        s._customEvent_SideBeamer();
        platform::Random::setSource({});
        expectCorners(25, {c.placed}, "SideBeamer");
        EXPECT_EQ(s._WavePoints, 6);
    }

    clearEnemies();
    platform::Random::setSource([] { return 0.0; });
    s._customEvent_Miner();
    expectCorners(45, {{10, 20}}, "Miner");
    platform::Random::setSource([] { return 0.999999; });
    s._customEvent_MinerS();
    platform::Random::setSource({});
    EXPECT_EQ(corners(45).size(), 2u);
    EXPECT_EQ(corners(45).back().x, 65);
    EXPECT_EQ(corners(45).back().y, 40);

    freeSlots({1, 2, 3, 4});
    s._WavePoints = 10;
    s._customEvent_SpecialBeamer();
    EXPECT_EQ(slotsLeft(), (std::vector<rt::Float>{4}));
    EXPECT_EQ(s._WavePoints, 0);
    auto super = liveActorsOfType(134);
    ASSERT_EQ(super.size(), 1u);
    EXPECT_GE(super[0]->getX(false), 21 - 0.5);
    EXPECT_LE(super[0]->getX(false), 51 + 0.5);
    EXPECT_NEAR(super[0]->getY(false), 20, 0.5);
}

}  // namespace tindral::test
