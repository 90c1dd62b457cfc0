#include "generated/GameIds.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/models/Actor.h"

namespace scripts {

// Formations around a slot: each enemy's top-left as an offset from (screen width x GridX, GridY).
#define PAIR {{-8, 4}, {0, 4}}
#define TRIANGLE {{-4, 0}, {-8, 11}, {0, 11}}
#define FIVE {{-8, 0}, {0, 0}, {-12, 11}, {-4, 11}, {4, 11}}
#define MIDDLE_FIVE {{-12, 0}, {-4, 0}, {4, 0}, {-8, 11}, {0, 11}}

void SceneEvents_0::placeFormation(rt::Int type, std::initializer_list<std::pair<rt::Float, rt::Float>> offsets,
                                   rt::Float scoreBonus, const char* move, bool shield, rt::Float price) {
    const rt::Float x = getScreenWidth() * _GridX, y = _GridY;
    for (const auto& [dx, dy] : offsets) {
        enemyExtras(createOnLayer(type, x + dx, y + dy, "Main"), scoreBonus, move, shield);
    }
    countSpawn(static_cast<rt::Float>(offsets.size()), price);
}

// In this order: the bonus on the enemy package's score, the way of moving, the shield.
void SceneEvents_0::enemyExtras(const ActorPtr& enemy, rt::Float scoreBonus, const char* move, bool shield) {
    if (!enemy) return;
    if (scoreBonus != 0) {
        setActorAttribute(enemy, "EnemyPackage", "_Score",
                          rt::Dynamic(number(enemy->getValue("EnemyPackage", "_Score")) + scoreBonus));
    }
    if (move) enemy->shout(std::string("_customEvent_") + move, nullptr);
    if (shield) enemy->shout("_customEvent_Shield", nullptr);
}

void SceneEvents_0::countSpawn(rt::Float enemies, rt::Float price) {
    _Enemies = _Enemies + enemies;
    _WavePoints = _WavePoints - price;
}

// ---- Bombers

void SceneEvents_0::_customEvent_Bomber2() {
    if (!takeSlot()) return;
    // Its callers have paid already.
    placeFormation(actors::BOMBER, PAIR, 0, nullptr, false, 0);
}

void SceneEvents_0::_customEvent_Bomber2S() {
    if (!takeSlot()) return;
    placeFormation(actors::BOMBER, PAIR, 5, nullptr, true, 2);
}

void SceneEvents_0::_customEvent_Bomber3() {
    if (!takeSlot()) return;
    placeFormation(actors::BOMBER, TRIANGLE, 0, nullptr, false, 2);
}

void SceneEvents_0::_customEvent_Bomber3S() {
    if (!takeSlot()) return;
    placeFormation(actors::BOMBER, TRIANGLE, 5, nullptr, true, 3);
}

// A slot of the middle column gets the middle five instead.
void SceneEvents_0::_customEvent_Bomber5() {
    if (!takeSlot()) return;
    if (_GridX == 0.5) {
        _customEvent_Bomber5Mid();
        return;
    }
    placeFormation(actors::BOMBER, FIVE, 0, nullptr, false, 3);
}

void SceneEvents_0::_customEvent_Bomber5S() {
    if (!takeSlot()) return;
    if (_GridX == 0.5) {
        _customEvent_Bomber5MidS();
        return;
    }
    placeFormation(actors::BOMBER, FIVE, 5, nullptr, true, 5);
}

// On the slot its caller took, while another slot is still free; otherwise that slot is lost for the wave.
void SceneEvents_0::_customEvent_Bomber5Mid() {
    if (!_MainGridLocations || _MainGridLocations->length() == 0) return;
    placeFormation(actors::BOMBER, MIDDLE_FIVE, 0, nullptr, false, 3);
}

void SceneEvents_0::_customEvent_Bomber5MidS() {
    if (!_MainGridLocations || _MainGridLocations->length() == 0) return;
    placeFormation(actors::BOMBER, MIDDLE_FIVE, 5, nullptr, true, 5);
}

// ---- Beamers

void SceneEvents_0::_customEvent_MidBeamer() {
    if (!takeSlot()) return;
    placeFormation(actors::BEAMER, {{-7, 4}}, 0, "Patrol", false, 3);
}

void SceneEvents_0::_customEvent_MidBeamerS() {
    if (!takeSlot()) return;
    placeFormation(actors::BEAMER, {{-7, 4}}, 10, "Patrol", true, 5);
}

// A Beamer that flies in from outside a side: the side drawn first, then the row (the lower one in 1 of 9).
void SceneEvents_0::placeSideBeamer(rt::Float scoreBonus, bool shield, rt::Float price) {
    _Random = randomInt(0, 1);
    _GridX = _Random == 1 ? -20 : getScreenWidth() + 20;
    _Random = randomInt(0, 8);
    _GridY = _BigScreen + (_Random == 0 ? 42 : 16);
    enemyExtras(createOnLayer(actors::BEAMER, _GridX, _GridY + 4, "Main"), scoreBonus, "Pop", shield);
    countSpawn(1, price);
}

void SceneEvents_0::_customEvent_SideBeamer() { placeSideBeamer(5, false, 4); }
void SceneEvents_0::_customEvent_SideBeamerS() { placeSideBeamer(20, true, 6); }

// The SuperBeamer takes the whole back row; it shields itself.
void SceneEvents_0::_customEvent_SpecialBeamer() {
    for (rt::Int slot : {1, 2, 3}) removeSlot(_MainGridLocations, slot);
    createOnLayer(actors::SUPER_BEAMER, getScreenWidth() * 0.5 + randomFloatBetween(-19, 11), _BigScreen + 20, "Main");
    countSpawn(1, 10);
}

// ---- Carriers, Miners, Lancers

void SceneEvents_0::_customEvent_Carrier() {
    if (!takeSlot()) return;
    placeFormation(actors::CARRIER, {{-10, 0}}, 0, nullptr, false, 6);
}

void SceneEvents_0::_customEvent_CarrierS() {
    if (!takeSlot()) return;
    placeFormation(actors::CARRIER, {{-10, 0}}, 0, nullptr, true, 8);
}

// Anywhere in the upper band, x drawn first; no slot.
void SceneEvents_0::placeMiner(rt::Float scoreBonus, bool shield, rt::Float price) {
    const rt::Int x = randomInt(10, 65);
    const rt::Int y = randomInt(20, 40);
    enemyExtras(createOnLayer(actors::MINER, x, y + _BigScreen, "Main"), scoreBonus, nullptr, shield);
    countSpawn(1, price);
}

void SceneEvents_0::_customEvent_Miner() { placeMiner(0, false, 2); }
void SceneEvents_0::_customEvent_MinerS() { placeMiner(10, true, 4); }

// One Lancer per wave: the wave's start clears the flag.
void SceneEvents_0::placeLancer(bool shield, rt::Float price) {
    if (_Lancer) return;
    enemyExtras(createOnLayer(actors::LANCER, getScreenWidth() * 0.5, _BigScreen + 9, "Main"), 0, nullptr, shield);
    _Lancer = true;
    countSpawn(1, price);
}

void SceneEvents_0::_customEvent_Lancer() { placeLancer(false, 5); }
void SceneEvents_0::_customEvent_LancerS() { placeLancer(true, 6); }

#undef PAIR
#undef TRIANGLE
#undef FIVE
#undef MIDDLE_FIVE

}  // namespace scripts
