#include <string>

#include "generated/GameIds.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/scene/RegularLayer.h"

namespace scripts {

namespace scene_waves {
// A buying pass that spends nothing draws again; this many passes in a row without a purchase would mean the tier
// events no longer answer (a disabled scene script, say), and the wave stops buying instead of hanging the game.
constexpr int MAX_IDLE_PASSES = 10000;
}  // namespace scene_waves

// The wave-end listener: one enemy fewer for every member of group 5 that dies or is recycled. Only the death that
// takes the count from above 0 to 0 ends the wave, and the count never goes below 0: deaths the count did not
// include (after the wave ended) must not start further waves.
void SceneEvents_0::waveEnd() {
    if (_GameOver) return;
    const bool inPlay = _Enemies > 0;
    _Enemies = _Enemies - 1;
    if (_Enemies > 0) return;
    _Enemies = 0;
    if (!inPlay) return;
    addToGameAttribute("LifetimeWavesCleared", 1);
    after(2000, [this] {
        _Wave = _Wave + 1;
        _customEvent_WaveGeneration();
    });
}

void SceneEvents_0::_customEvent_WaveGeneration() {
    keepRecords();
    saveThen([this] { waveStart(); });
}

void SceneEvents_0::waveStart() {
    if (_GameOver) return;
    createOnLayer(actors::WAVE_BANNER, getScreenWidth() * 0.5 - 27, getScreenHeight() * 0.33, "UI");
    after(75, [this] {
        _IncomingDraw = true;
        after(850, [this] { _IncomingDraw = false; });
    });
    _WavePoints = _Wave + 3;
    _MainGridLocations = std::make_shared<rt::DynamicArray>();
    for (rt::Int slot : {1, 2, 3}) _MainGridLocations->push(rt::Dynamic(slot));
    _AdFailsafe = false;
    _Front = false;
    _customEvent_Wave2();
    _SkipWave2 = false;
    after(1500, [this] { buying(); });
}

void SceneEvents_0::buying() {
    setGameAttribute("SpawnProtect", rt::Dynamic(true));
    after(1000, [this] {
        // While a lost ship waits for its successor (the flow's respawn), the protection belongs to that ship,
        // which ends it itself once it has started.
        if (!_Game && !_GameOver) return;
        setGameAttribute("SpawnProtect", rt::Dynamic(false));
    });
    if (_GameOver) return;
    if (_Wave > 6) setScrollSpeedForBackground(engine->getLayerByName("Space"), 0, 0.15 * _Wave);
    if (_Wave > 20) {
        _Random = randomInt(1, 100);
        if (_Wave > 2 * _Random) _customEvent_SpecialBeamer();
    }
    int idle = 0;
    while (_WavePoints > 0 && idle < scene_waves::MAX_IDLE_PASSES) {
        const rt::Float before = _WavePoints;
        if (!_MainGridLocations) _MainGridLocations = std::make_shared<rt::DynamicArray>();
        const rt::Int free = _MainGridLocations->length();
        if (free <= 1 && !_Front) {
            for (rt::Int slot : {4, 5, 6}) _MainGridLocations->push(rt::Dynamic(slot));
            _Front = true;
        }
        const rt::Int slots = _MainGridLocations->length();
        rt::Int tier = 0;
        const rt::Float points = _WavePoints;
        if (points == 1) {
            _WavePoints = 0;
            _customEvent_Bomber2();
        } else if (points == 2) {
            if (slots == 0) {
                _customEvent_Miner();
            } else if (slots == 1) {
                _customEvent_Cost2();
            } else {
                tier = randomInt(1, 2);
            }
        } else if (points == 3) {
            tier = randomInt(1, 3);
        } else if (points == 4) {
            tier = randomInt(2, 4);
        } else if (points == 5) {
            tier = randomInt(3, 5);
        } else if (points == 6) {
            tier = randomInt(3, 6);
        } else if (points == 7) {
            tier = randomInt(4, 7);
        } else if (points >= 8) {
            tier = randomInt(4, 8);
        } else {
            // Not a whole number of points: nothing can be bought with it.
            break;
        }
        if (tier > 0) shoutToScene("_customEvent_Cost" + std::to_string(tier));
        idle = _WavePoints == before ? idle + 1 : 0;
    }
}

// ---- the cost tiers: each picks one formation of its list and leaves the paying to it

void SceneEvents_0::_customEvent_Cost1() {
    _WavePoints = _WavePoints - 1;
    _customEvent_Bomber2();
}

namespace scene_waves {
void pickFrom(const std::shared_ptr<rt::DynamicArray>& tier, std::string& event) {
    if (!tier || tier->length() == 0) return;
    event = tier->getDynamic(tindral::behavior::Script::randomInt(0, tier->length() - 1)).toString();
    tindral::behavior::Script::shoutToScene("_customEvent_" + event);
}
}  // namespace scene_waves

void SceneEvents_0::_customEvent_Cost2() { scene_waves::pickFrom(_Cost2, _Event); }
void SceneEvents_0::_customEvent_Cost3() { scene_waves::pickFrom(_Cost3, _Event); }
void SceneEvents_0::_customEvent_Cost4() { scene_waves::pickFrom(_Cost4, _Event); }
void SceneEvents_0::_customEvent_Cost5() { scene_waves::pickFrom(_Cost5, _Event); }
void SceneEvents_0::_customEvent_Cost6() { scene_waves::pickFrom(_Cost6, _Event); }
void SceneEvents_0::_customEvent_Cost7() { scene_waves::pickFrom(_Cost7, _Event); }
void SceneEvents_0::_customEvent_Cost8() { scene_waves::pickFrom(_Cost8, _Event); }

// ---- slot picking, shared by the formations that sit in the upper screen

bool SceneEvents_0::takeSlot() {
    if (!_MainGridLocations || _MainGridLocations->length() == 0) return false;
    const rt::Int i = randomInt(0, _MainGridLocations->length() - 1);
    _Random = number(_MainGridLocations->getDynamic(i));
    removeSlot(_MainGridLocations, _Random);
    // A whole number's text has no decimal point: slot 1 reads the keys "1X" and "1Y".
    const std::string slot = rt::Dynamic(_Random).toString();
    if (!_GridPoints) _GridPoints = defaultGridPoints();
    _GridX = asNumber(_GridPoints->get(slot + "X"));
    _GridY = asNumber(_GridPoints->get(slot + "Y"));
    return true;
}

void SceneEvents_0::removeSlot(const List& slots, rt::Float slot) {
    if (!slots) return;
    for (rt::Int j = 0; j < slots->length(); ++j) {
        if (number(slots->getDynamic(j)) == slot) {
            slots->removeAt(j);
            return;
        }
    }
}

}  // namespace scripts
