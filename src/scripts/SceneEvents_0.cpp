#include "scripts/SceneEvents_0.h"

#include "generated/GameIds.h"
#include "scripts/ScriptKit.h"

#include <string>

#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/Group.h"
#include "tindral/models/scene/RegularLayer.h"

namespace scripts {

using tindral::behavior::Script;

// ---- attribute defaults

SceneEvents_0::List SceneEvents_0::textList(std::initializer_list<const char*> entries) {
    auto list = std::make_shared<rt::DynamicArray>();
    for (const char* entry : entries) list->push(rt::Dynamic(entry));
    return list;
}

// The six spawn slots: columns as fractions of the screen's width (texts, parsed when read), rows in scene units.
// The start-up turns the rows into numbers with the tall-screen margin added.
SceneEvents_0::Map SceneEvents_0::defaultGridPoints() {
    auto points = std::make_shared<rt::StringMap<rt::Dynamic>>();
    const char* columns[] = {".25", ".5", ".75"};
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string key = std::to_string(slot);
        points->set(key + "X", rt::Dynamic(columns[(slot - 1) % 3]));
        points->set(key + "Y", rt::Dynamic(slot <= 3 ? "16" : "42"));
    }
    return points;
}

// ---- init: the start-up chain, the attack picker and the scene's listeners

void SceneEvents_0::init() {
    runLater(50, step([this] { startUp(); }));
    runPeriodically(randomFloatBetween(3, 6) * 1000, step([this] { pickBomberAttack(); }));
    addKeyStateListener("settings", listener([this](bool pressed, bool) { menuKey(pressed); }));
    // A key pressed while a remap waits belongs to the remap, the menu key too: the remap takes the key before the
    // next step's key poll reports the menu key pressed, so that one report is held off. This listener runs
    // before the remap buttons' own, which are registered later.
    addAnyKeyPressedListener(listener([this](rt::Dynamic, rt::Dynamic) {
        if (_CustomActive && isKeyPressed("settings")) menuKeyHeldOff_ = true;
    }));
    for (const Ammunition& ammo : AMMUNITION) {
        addKeyStateListener(ammo.control,
                            listener([this, &ammo](bool pressed, bool released) { ammoKey(ammo, pressed, released); }));
    }
    addKeyStateListener("fire", listener([this](bool pressed, bool) {
                            if (pressed && _MainMenu && !_Pause) keyStart();
                        }));
    addMousePressedListener(listener([this] { inGamePress(); }));
    addMouseReleasedListener(listener([this] { inGameRelease(); }));
    addFocusChangeListener(listener([this](bool lost) {
        if (lost && _Game && !_Pause) _customEvent_Menu();
    }));
    addMousePressedListener(listener([this] { titlePress(); }));
    addWhenDrawingListener(nullptr, listener([this](const std::shared_ptr<tindral::graphics::G>& g, rt::Float x,
                                                    rt::Float y) { draw(g, x, y); }));
    addWhenTypeGroupKilledListener(getActorGroup(ENEMIES), listener([this] { waveEnd(); }));
}

void SceneEvents_0::startUp() {
    loadGame("mySave", step([this, before = settingsNow()] {
                 keepSavedSettings(before);
                 keepSavedStatistics();
                 hideTileLayer(engine->getLayerByName("MenuSpace"));
                 loopSoundOnChannel(getSound(sounds::VIGIL), 0);
                 // With no step pending this only sets the music's volume from the saved setting.
                 _customEvent_Slider();
                 after(100, [this] { after(150, [this] { applySettings(); }); });
             }));
}

void SceneEvents_0::applySettings() {
    if (gameFlag("CustomControls")) applySavedControls();
    engine->setFullScreen(gameFlag("FullScreen"));
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    if (h > 169) {
        _BigScreen = 15;
    } else if (h > 159) {
        _BigScreen = 10;
    }
    if (!_GridPoints) _GridPoints = defaultGridPoints();
    for (int slot = 1; slot <= 6; ++slot) {
        _GridPoints->set(std::to_string(slot) + "Y", rt::Dynamic(_BigScreen + (slot <= 3 ? 16 : 42)));
    }
    createOnLayer(actors::SPLASH, w / 2 - 40, h / 2 - 16, "Menu");
    after(4000, [this] { _customEvent_Title(); });
}

// The saved key mapping is outside data: a mapping that is not a list of "name;codes" texts would stop the
// remapping service half-way and with it the whole start-up, so such a mapping is left out and the built-in keys
// stay.
void SceneEvents_0::applySavedControls() {
    rt::Dynamic saved = getGameAttribute("Controls");
    auto config = saved.as<rt::ArrayBase>();
    if (!config) return;
    for (rt::Int i = 0; i < config->length(); ++i) {
        rt::Dynamic entry = config->getDynamic(i);
        const std::string* text = entry.stringPtr();
        if (!text || text->find(';') == std::string::npos || text->front() == ';') return;
    }
    const rt::Class* controls = rt::ClassRegistry::find("CustomControls");
    if (!controls) return;
    rt::Dynamic args[] = {saved};
    controls->callStatic("applyControlConfig", args);
}

// Every pass offers each idle Bomber in turn a chance of 1 in 3 to dive, until one goes: at most one per pass and
// per ship.
void SceneEvents_0::pickBomberAttack() {
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        (void)ship;
        _Bomb = false;
        for (const auto& bomber : liveActorsOfType(actors::BOMBER)) {
            if (_Bomb || !isLive(bomber)) continue;
            if (bomber->getValue("ActorEvents_16", "_Bomb").toBool() ||
                bomber->getValue("ActorEvents_16", "_Bomb2").toBool()) {
                continue;
            }
            _Random = randomInt(0, 2);
            if (_Random >= 2) {
                bomber->shout("_customEvent_Bomb", nullptr);
                _Bomb = true;
            }
        }
    }
}

void SceneEvents_0::menuKey(bool pressed) {
    if (!pressed) return;
    if (menuKeyHeldOff_) {
        menuKeyHeldOff_ = false;
        return;
    }
    if (_CustomActive) return;
    if (_Pause) {
        _customEvent_Resume();
    } else if (_MainMenu || _Game) {
        _customEvent_Menu();
    }
}

void SceneEvents_0::inGamePress() {
    const rt::Float mx = getMousePressedX(), my = getMousePressedY();
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    if (!_Pause && _Game) {
        if (mx > w - 12 && my < 12) {
            _customEvent_Menu();
        } else if (my <= h - (_BigScreen * 0.66 + 18)) {
            // Above the bottom band of on-screen buttons a press fires while it is held.
            simulateKeyPress("fire");
            fireByTap_ = true;
        }
    }
    if (_Stats && _StatSkip == 1) _StatSkip = 0;
}

void SceneEvents_0::inGameRelease() {
    if (!fireByTap_) return;
    fireByTap_ = false;
    simulateKeyRelease("fire");
}

void SceneEvents_0::titlePress() {
    if (!_MainMenu || _Pause) return;
    const rt::Float mx = getMousePressedX(), my = getMousePressedY();
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    if (mx > w - 12 && my < _BigScreen + 12) {
        _customEvent_Menu();
        return;
    }
    // The link button at the top left and the About and Stats buttons at the bottom act by themselves.
    if (mx < 20 && my < _BigScreen + 12) return;
    if (my > h - 25) return;
    tapStart();
}

// ---- helpers shared by the topic files

std::vector<SceneEvents_0::ActorPtr> SceneEvents_0::liveOfGroup(rt::Int groupId) {
    std::vector<ActorPtr> out;
    auto group = getActorGroup(groupId);
    if (!group) return out;
    for (const auto& member : group->list) {
        auto actor = std::dynamic_pointer_cast<tindral::models::Actor>(member);
        if (isLive(actor)) out.push_back(actor);
    }
    return out;
}

void SceneEvents_0::explosionAt(rt::Float x, rt::Float y) {
    createOnLayer(actors::EXPLOSION, x - 3, y - 3, "Effect");
}

void SceneEvents_0::explodeActor(const ActorPtr& actor) {
    burstAndRecycle(actor, actors::EXPLOSION, -3, -3, "Effect");
}

void SceneEvents_0::exitGroup(rt::Int groupId) {
    for (const auto& actor : liveOfGroup(groupId)) {
        if (isLive(actor)) actor->shout("_customEvent_Exit", nullptr);
    }
}

void SceneEvents_0::recycleGroup(rt::Int groupId) {
    for (const auto& actor : liveOfGroup(groupId)) {
        if (isLive(actor)) recycleActor(actor);
    }
}

void SceneEvents_0::releaseControls(std::initializer_list<const char*> controls) {
    for (const char* control : controls) simulateKeyRelease(control);
}

void SceneEvents_0::setControl(const ActorPtr& ship, bool control) {
    setActorAttribute(ship, "ActorEvents_0", "_Control", rt::Dynamic(control));
}

// An actor whose script lacks the attribute keeps the flow going: the write is the only thing lost.
void SceneEvents_0::setActorAttribute(const ActorPtr& actor, const std::string& behaviorName,
                                      const std::string& field, const rt::Dynamic& value) {
    if (!actor) return;
    try {
        actor->setValue(behaviorName, field, value);
    } catch (const rt::TextError&) {
    }
}

void SceneEvents_0::after(rt::Float ms, Body body) {
    runLater(ms, step([body = std::move(body)] { body(); }));
}

void SceneEvents_0::timedSequence(std::vector<Timed> steps) {
    if (!steps.empty()) timedStep(std::make_shared<std::vector<Timed>>(std::move(steps)), 0);
}

void SceneEvents_0::timedStep(const std::shared_ptr<std::vector<Timed>>& steps, std::size_t index) {
    const Timed& t = (*steps)[index];
    const rt::Float ms = t.fromMs == t.toMs ? t.fromMs : randomFloatBetween(t.fromMs / 1000, t.toMs / 1000) * 1000;
    after(ms, [this, steps, index] {
        (*steps)[index].body();
        if (index + 1 < steps->size()) timedStep(steps, index + 1);
    });
}

// A tie also writes; a missing record counts as 0.
void SceneEvents_0::keepRecords() {
    if (_Wave - 1 >= gameNumber("HighestWave")) setGameAttribute("HighestWave", rt::Dynamic(_Wave - 1));
    if (_Kills >= gameNumber("MostKills")) setGameAttribute("MostKills", rt::Dynamic(_Kills));
    if (gameNumber("Score") >= gameNumber("TopScore")) setGameAttribute("TopScore", rt::Dynamic(gameNumber("Score")));
}

// A save made in a game (the pause menu, the return to the title) holds the records of the score shown so far:
// a game left from the pause menu, or a program closed there, would otherwise keep the records of the last
// wave's start while the saved score is higher.
void SceneEvents_0::saveThen(Body body) {
    if (_Game) keepRecords();
    saveGame("mySave", step([body = std::move(body)] { body(); }));
}

}  // namespace scripts

TINDRAL_SCENE_SCRIPT_BEGIN(scripts::SceneEvents_0)
    SCRIPT_ATTRIBUTE("Bomb", _Bomb, false);
    SCRIPT_ATTRIBUTE("Random", _Random, 0);
    SCRIPT_ATTRIBUTE("GridX", _GridX, 0);
    SCRIPT_ATTRIBUTE("GridY", _GridY, 0);
    SCRIPT_ATTRIBUTE("Wave", _Wave, 1);
    SCRIPT_ATTRIBUTE("Cost2", _Cost2, Self::textList({"Bomber3", "Bomber2S", "Miner"}));
    SCRIPT_ATTRIBUTE("GridPoints", _GridPoints, Self::defaultGridPoints());
    SCRIPT_ATTRIBUTE("WavePoints", _WavePoints, 0);
    SCRIPT_ATTRIBUTE("MainGridLocations", _MainGridLocations, nullptr);
    SCRIPT_ATTRIBUTE("SideGridLocations", _SideGridLocations, nullptr);
    SCRIPT_ATTRIBUTE("Enemies", _Enemies, 0);
    SCRIPT_ATTRIBUTE("Event", _Event, "");
    SCRIPT_ATTRIBUTE("Cost3", _Cost3, Self::textList({"MidBeamer", "Bomber5", "Bomber3S"}));
    SCRIPT_ATTRIBUTE("Pause", _Pause, false);
    SCRIPT_ATTRIBUTE("Lancer", _Lancer, false);
    SCRIPT_ATTRIBUTE("Cost4", _Cost4, Self::textList({"SideBeamer", "MinerS", "Bomber5S"}));
    SCRIPT_ATTRIBUTE("Cost5", _Cost5, Self::textList({"MidBeamerS", "Lancer"}));
    SCRIPT_ATTRIBUTE("Cost6", _Cost6, Self::textList({"Carrier", "SideBeamerS"}));
    SCRIPT_ATTRIBUTE("IncomingDraw", _IncomingDraw, false);
    SCRIPT_ATTRIBUTE("MainMenu", _MainMenu, false);
    SCRIPT_ATTRIBUTE("About", _About, false);
    SCRIPT_ATTRIBUTE("GameOver", _GameOver, false);
    SCRIPT_ATTRIBUTE("KillsDraw", _KillsDraw, false);
    SCRIPT_ATTRIBUTE("ScoreDraw", _ScoreDraw, false);
    SCRIPT_ATTRIBUTE("WavesDraw", _WavesDraw, false);
    SCRIPT_ATTRIBUTE("Kills", _Kills, 0);
    SCRIPT_ATTRIBUTE("SpreadAmmo", _SpreadAmmo, 0);
    SCRIPT_ATTRIBUTE("DoubleAmmo", _DoubleAmmo, 0);
    SCRIPT_ATTRIBUTE("TripleAmmo", _TripleAmmo, 0);
    SCRIPT_ATTRIBUTE("Game", _Game, false);
    SCRIPT_ATTRIBUTE("Front", _Front, false);
    SCRIPT_ATTRIBUTE("Stats", _Stats, false);
    SCRIPT_ATTRIBUTE("LifetimeStatsDraw", _LifetimeStatsDraw, false);
    SCRIPT_ATTRIBUTE("TopStatsDraw", _TopStatsDraw, false);
    SCRIPT_ATTRIBUTE("BomberKillsDraw", _BomberKillsDraw, false);
    SCRIPT_ATTRIBUTE("BeamerKillsDraw", _BeamerKillsDraw, false);
    SCRIPT_ATTRIBUTE("LancerKillsDraw", _LancerKillsDraw, false);
    SCRIPT_ATTRIBUTE("MinerKillsDraw", _MinerKillsDraw, false);
    SCRIPT_ATTRIBUTE("SuperBeamerKillsDraw", _SuperBeamerKillsDraw, false);
    SCRIPT_ATTRIBUTE("StatSkip", _StatSkip, 0);
    SCRIPT_ATTRIBUTE("SkipWave2", _SkipWave2, false);
    SCRIPT_ATTRIBUTE("SliderText", _SliderText, "");
    SCRIPT_ATTRIBUTE("PlaySound", _PlaySound, false);
    SCRIPT_ATTRIBUTE("WatchedAd", _WatchedAd, false);
    SCRIPT_ATTRIBUTE("LifeAd", _LifeAd, false);
    SCRIPT_ATTRIBUTE("FireID", _FireID, 0);
    SCRIPT_ATTRIBUTE("Ad", _Ad, false);
    SCRIPT_ATTRIBUTE("Cost8", _Cost8, Self::textList({"CarrierS"}));
    SCRIPT_ATTRIBUTE("Cost7", _Cost7, Self::textList({"LancerS"}));
    SCRIPT_ATTRIBUTE("CarrierKillsDraw", _CarrierKillsDraw, false);
    SCRIPT_ATTRIBUTE("PlayAgainAd", _PlayAgainAd, false);
    SCRIPT_ATTRIBUTE("AdLoaded", _AdLoaded, false);
    SCRIPT_ATTRIBUTE("AdFailsafe", _AdFailsafe, false);
    SCRIPT_ATTRIBUTE("BigScreen", _BigScreen, 0);
    SCRIPT_ATTRIBUTE("CustomActive", _CustomActive, false);
    SCRIPT_ATTRIBUTE("LeftID", _LeftID, 0);
    SCRIPT_ATTRIBUTE("RightID", _RightID, 0);
    SCRIPT_ATTRIBUTE("On", _On, false);
    SCRIPT_ATTRIBUTE("SlideX", _SlideX, -5);
    SCRIPT_ATTRIBUTE("SlideID", _SlideID, 0);
    SCRIPT_ATTRIBUTE("dummy", _dummy, nullptr);
    SCRIPT_EVENT(Title);
    SCRIPT_EVENT(Menu);
    SCRIPT_EVENT(Resume);
    SCRIPT_EVENT(Return);
    SCRIPT_EVENT(ReturnToTitle);
    SCRIPT_EVENT(ExitToTitle);
    SCRIPT_EVENT(PlayAgain);
    SCRIPT_EVENT(new);
    SCRIPT_EVENT(GameOver);
    SCRIPT_EVENT(Respawn);
    SCRIPT_EVENT(ScreenFlash);
    SCRIPT_EVENT(WaveGeneration);
    SCRIPT_EVENT(Cost1);
    SCRIPT_EVENT(Cost2);
    SCRIPT_EVENT(Cost3);
    SCRIPT_EVENT(Cost4);
    SCRIPT_EVENT(Cost5);
    SCRIPT_EVENT(Cost6);
    SCRIPT_EVENT(Cost7);
    SCRIPT_EVENT(Cost8);
    SCRIPT_EVENT(Bomber2);
    SCRIPT_EVENT(Bomber2S);
    SCRIPT_EVENT(Bomber3);
    SCRIPT_EVENT(Bomber3S);
    SCRIPT_EVENT(Bomber5);
    SCRIPT_EVENT(Bomber5S);
    SCRIPT_EVENT(Bomber5Mid);
    SCRIPT_EVENT(Bomber5MidS);
    SCRIPT_EVENT(Miner);
    SCRIPT_EVENT(MinerS);
    SCRIPT_EVENT(MidBeamer);
    SCRIPT_EVENT(MidBeamerS);
    SCRIPT_EVENT(SideBeamer);
    SCRIPT_EVENT(SideBeamerS);
    SCRIPT_EVENT(SpecialBeamer);
    SCRIPT_EVENT(Lancer);
    SCRIPT_EVENT(LancerS);
    SCRIPT_EVENT(Carrier);
    SCRIPT_EVENT(CarrierS);
    SCRIPT_EVENT(Stats);
    SCRIPT_EVENT(UI);
    SCRIPT_EVENT(Slider);
    SCRIPT_EVENT(Wave2);
    SCRIPT_EVENT(TapToShoot);
    SCRIPT_EVENT(MoreOptions);
    SCRIPT_EVENT(ToggleAmmo);
    SCRIPT_EVENT(About);
    SCRIPT_EVENT(info);
    SCRIPT_EVENT(AdForLife);
TINDRAL_SCRIPT_END()
