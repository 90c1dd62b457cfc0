#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameIds.h"
#include "runtime/MapBase.h"
#include "runtime/Number.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"

namespace scripts {

namespace options {

constexpr rt::Float BUTTON_OFF_ALPHA = 0.15;
constexpr rt::Int MUSIC_CHANNEL = 0;

// The settings the options screen sets, with the values it can give them: from low to high in steps.
struct SettingRange {
    const char* name;
    rt::Float low, high, by;
};
constexpr std::array<SettingRange, 4> SETTING_RANGES{{
    {"MusicVolume", 0, 90, 10},
    {"EffectVolume", 0, 90, 10},
    {"TiltSensitivity", 1, 9, 1},
    {"ArrowMode", 0, 3, 1},
}};
constexpr std::array<const char*, 4> SETTING_FLAGS{{"FullScreen", "Vibrate", "ArrowControl", "TouchControl"}};

// A saved number kept to the values the options give; NaN when it is none (not a number, or not finite).
rt::Float keptToRange(const rt::Dynamic& saved, const SettingRange& range) {
    if (!saved.isNumber() || !std::isfinite(saved.toFloat())) return std::nan("");
    const rt::Float steps = rt::fround((saved.toFloat() - range.low) / range.by);
    return std::clamp(range.low + steps * range.by, range.low, range.high);
}

}  // namespace options

std::vector<std::pair<std::string, rt::Dynamic>> SceneEvents_0::settingsNow() {
    std::vector<std::pair<std::string, rt::Dynamic>> settings;
    for (const auto& range : options::SETTING_RANGES) settings.emplace_back(range.name, getGameAttribute(range.name));
    for (const char* flag : options::SETTING_FLAGS) settings.emplace_back(flag, getGameAttribute(flag));
    return settings;
}

// A save is outside data, and a hand-edited one may hold anything: a volume of 1e308 would make every effect a
// burst at full scale. Each setting the options set is kept to a value they can give it; one that is no number
// (or no flag) at all, or not finite, goes back to what it was before the save was read. A setting the save
// does not hold stays as it is.
void SceneEvents_0::keepSavedSettings(const std::vector<std::pair<std::string, rt::Dynamic>>& before) {
    for (const auto& [name, previous] : before) {
        const rt::Dynamic saved = getGameAttribute(name);
        if (saved.isNull()) continue;
        const auto range = std::find_if(options::SETTING_RANGES.begin(), options::SETTING_RANGES.end(),
                                        [&name = name](const auto& r) { return name == r.name; });
        if (range == options::SETTING_RANGES.end()) {
            if (!saved.isBool()) setGameAttribute(name, previous);
            continue;
        }
        const rt::Float kept = options::keptToRange(saved, *range);
        if (std::isnan(kept)) {
            setGameAttribute(name, previous);
        } else if (kept != saved.toFloat()) {
            setGameAttribute(name, kept);
        }
    }
}

// The heads-up display of a game: score, menu corner, lives, the on-screen arrows when chosen, and a button for
// each special ammunition in stock, lit for the one the ship fires.
void SceneEvents_0::_customEvent_UI() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    const rt::Float B = _BigScreen * 0.66;
    createOnLayer(actors::SCORE_LABEL, 3, B + 2, "UI");
    createOnLayer(actors::CORNER_ICON, w - 7, B + 2, "Menu");
    createOnLayer(actors::LIVES, w - 31, B + 1, "UI");
    if (gameFlag("ArrowControl")) {
        const rt::Float y = h - (B + 22);
        const rt::Float mode = gameNumber("ArrowMode");
        if (mode == 2) {
            createOnLayer(actors::LEFT_ARROW, 0, y, "Menu");
            createOnLayer(actors::RIGHT_ARROW, w - 18, y, "Menu");
        } else if (mode == 0) {
            createOnLayer(actors::RIGHT_ARROW, 17, y, "Menu");
            createOnLayer(actors::LEFT_ARROW, 0, y, "Menu");
        } else if (mode == 1) {
            createOnLayer(actors::RIGHT_ARROW, w * 0.5 - 6, y, "Menu");
            createOnLayer(actors::LEFT_ARROW, w * 0.5 - 22, y, "Menu");
        } else {
            createOnLayer(actors::RIGHT_ARROW, w - 18, y, "Menu");
            createOnLayer(actors::LEFT_ARROW, w - 35, y, "Menu");
        }
    }
    // Each button is made at its place in the row without arrows; its own start-up, which runs as it is made,
    // moves it beside the arrows of the layout in use, as for a button a pickup makes.
    for (auto& ship : liveActorsOfType(actors::SHIP)) {
        for (const char* mode : {"Spread", "Triple", "Double"}) {
            const Ammunition& ammo = ammunition(mode);
            if (stockOf(ammo) <= 0) continue;
            auto button = createOnLayer(ammo.button, w - ammo.buttonFromRight, h - (B + 19), "UI");
            if (!button) continue;
            button->setAlpha(options::BUTTON_OFF_ALPHA);
            if (ship->getAnimation() == ammo.mode) setButtonOn(button, true);
        }
    }
}

// One step of the setting that _SliderText names, then the music's volume. Volumes go from 0 to 90 in tens, the
// tilt sensitivity from 1 to 9.
void SceneEvents_0::_customEvent_Slider() {
    // A step up is taken below the top, a step down above the bottom; a missing setting counts as 0. The volume
    // steps of the effects play a sample afterwards, the others a click before.
    struct SliderStep {
        const char* text;
        const char* attribute;
        rt::Float by, bound;
        bool sample;
    };
    static constexpr std::array<SliderStep, 6> steps{{
        {"plusMusic", "MusicVolume", 10, 90, false},
        {"minusMusic", "MusicVolume", -10, 0, false},
        {"plusEffect", "EffectVolume", 10, 90, true},
        {"minusEffect", "EffectVolume", -10, 0, true},
        {"plusTilt", "TiltSensitivity", 1, 9, false},
        {"minusTilt", "TiltSensitivity", -1, 1, false},
    }};
    for (const auto& st : steps) {
        if (_SliderText != st.text) continue;
        const rt::Float value = gameNumber(st.attribute);
        if (st.by > 0 ? !(value < st.bound) : !(value > st.bound)) break;
        // Music at 0 was silent: start it again as it comes back up.
        if (st.by > 0 && std::string(st.attribute) == "MusicVolume" && value == 0) {
            loopSoundOnChannel(getSound(sounds::VIGIL), options::MUSIC_CHANNEL);
        }
        if (st.sample) {
            _PlaySound = true;
        } else {
            playNamedSound("Select1");
        }
        setGameAttribute(st.attribute, value + st.by);
        break;
    }
    setVolumeForChannel(gameNumber("MusicVolume") / 100, options::MUSIC_CHANNEL);
    // A sample at the new effect volume.
    if (_PlaySound) playNamedSound("PlayerLaser");
    _PlaySound = false;
    // Matches no step, so that a repeated call only applies the music volume again.
    _SliderText = "nullasfk";
}

// At each wave's start: the next tutorial a player has not seen, one at a time, in the order shooting, the
// options corner, the ammunition keys.
void SceneEvents_0::_customEvent_Wave2() {
    _Lancer = false;
    if (gameFlag("ControlsTutorial") && !gameFlag("MoreOptionsTutorial")) _customEvent_MoreOptions();
    if (!gameFlag("ControlsTutorial")) _customEvent_TapToShoot();
    if (gameFlag("ControlsTutorial") && gameFlag("MoreOptionsTutorial") &&
        (_DoubleAmmo > 0 || _TripleAmmo > 0 || _SpreadAmmo > 0) && !gameFlag("ToggleAmmoTutorial")) {
        _customEvent_ToggleAmmo();
    }
}

// The prompts come when their time is up, whatever the game is doing then: a prompt hands back the game in the
// state it paused it in, so one shown during a respawn or after game over starts no game.
void SceneEvents_0::_customEvent_TapToShoot() {
    runLater(1500, step([this]() {
                 setGameAttribute("ControlsTutorial", true);
                 createOnLayer(actors::SHOOT_PROMPT, getScreenWidth() * 0.5 - 40, getScreenHeight() * 0.5 - 30, "Menu");
             }),
             nullptr);
}

void SceneEvents_0::_customEvent_MoreOptions() {
    runLater(3000, step([this]() {
                 createOnLayer(actors::BLINKER, getScreenWidth() - 66, getScreenHeight() * 0.45, "Menu");
                 setGameAttribute("MoreOptionsTutorial", true);
             }),
             nullptr);
}

void SceneEvents_0::_customEvent_ToggleAmmo() {
    runLater(4000, step([this]() {
                 if (!(_DoubleAmmo > 0 || _TripleAmmo > 0 || _SpreadAmmo > 0) || gameFlag("ToggleAmmoTutorial")) return;
                 for (auto& ship : liveActorsOfType(actors::SHIP)) {
                     if (ship->getAnimation() == "Single") continue;
                     setGameAttribute("ToggleAmmoTutorial", true);
                     createOnLayer(actors::AMMO_PROMPT, getScreenWidth() * 0.5 - 40, getScreenHeight() * 0.5 - 30,
                                   "Menu");
                 }
             }),
             nullptr);
}

// The keys "ammo1" to "ammo3" select Double, Triple or Spread while it is in stock, or go back to Single when it
// is selected already; one ammunition at most is lit.
void SceneEvents_0::ammoKey(const Ammunition& own, bool pressed, bool) {
    if (!pressed || !enabled()) return;
    if (stockOf(own) <= 0) return;
    for (auto& button : liveActorsOfType(own.button)) {
        const bool on = button->getAnimation() != "on";
        setButtonOn(button, on);
        for (auto& ship : liveActorsOfType(actors::SHIP)) ship->setAnimation(on ? own.mode : "Single");
    }
    for (const auto& other : AMMUNITION) {
        if (other.button == own.button) continue;
        for (auto& button : liveActorsOfType(other.button)) {
            if (button->getAnimation() == "on") setButtonOn(button, false);
        }
    }
}

rt::Float SceneEvents_0::stockOf(const Ammunition& ammo) {
    return number(getFieldByName(ammo.stock));
}

// The About screen in place of the title: the developer's links and the way back.
void SceneEvents_0::_customEvent_About() {
    if (_Ad || !_MainMenu) return;
    for (auto& a : liveOfGroup(MENUS)) recycleActor(a);
    for (auto& ship : liveActorsOfType(actors::SHIP)) recycleActor(ship);
    _MainMenu = false;
    _About = true;
    playNamedSound("AmmoPickup");
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    auto r = [](rt::Float v) { return static_cast<rt::Float>(rt::round(v)); };
    createOnLayer(actors::PHOTOS_LINK, r(w * 0.2) - 8, r(h * 0.06), "Menu");
    createOnLayer(actors::MESSAGES_LINK, r(w * 0.5) - 8, r(h * 0.06), "Menu");
    createOnLayer(actors::SOCIAL_LINK, r(w * 0.8) - 8, r(h * 0.06), "Menu");
    createOnLayer(actors::SITE_LINK, r(w * 0.75) - 10, r(h * 0.5) + 2, "Menu");
    createOnLayer(actors::DONATE_LINK, r(w * 0.75) - 12, r(h * 0.26), "Menu");
    createOnLayer(actors::CHAT_LINK, r(w * 0.25) - 12, r(h * 0.26), "Menu");
    createOnLayer(actors::OTHER_GAME_LINK, r(w * 0.25) - 15, r(h * 0.5), "Menu");
    createOnLayer(actors::RETURN_BUTTON, r(w * 0.5) - 10, r(h * 0.78), "Menu");
    createOnLayer(actors::ABOUT_FOOTER, 3, h - 5, "Menu");
}

// An info card between games: one of the cards that "infolist" says are due, with its link, for five seconds;
// then a new game.
void SceneEvents_0::_customEvent_info() {
    for (auto& ship : liveActorsOfType(actors::SHIP)) recycleActor(ship);
    _dummy = std::make_shared<rt::DynamicArray>();
    const rt::Float games = gameNumber("LifetimeGames");
    auto infolist = getGameAttribute("infolist").as<rt::MapBase>();
    if (infolist) {
        for (const auto& key : infolist->keysDynamic()) {
            if (key.toString() != "global" && number(infolist->getDynamic(key)) < games) _dummy->push(key);
        }
    }
    while (_dummy->length() > 1) _dummy->removeAt(randomInt(0, _dummy->length() - 1));
    // No card is due (or the list is missing or not a map): no card, the new game starts at once.
    if (_dummy->length() == 0 || !engine) {
        finishInfoCard();
        return;
    }
    const rt::Dynamic key = _dummy->get(0);
    const std::string card = key.toString();
    infolist->setDynamic(rt::Dynamic(std::string("global")), games + 1);
    infolist->setDynamic(key, games + 4);

    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    auto onCardLayer = [&](rt::Int type) {
        auto actorType = getActorType(type);
        return actorType ? createRecycledActorOnLayer(actorType, w * 0.5, h * 0.5, engine->getLayerById(1)) : nullptr;
    };
    auto centreAt = [](const ActorPtr& a, rt::Float cx, rt::Float cy) {
        if (!a) return;
        a->setX(cx - a->getWidth() / 2);
        a->setY(cy - a->getHeight() / 2);
    };
    auto cardActor = onCardLayer(237);
    if (cardActor) cardActor->setAnimation(card);
    centreAt(cardActor, w * 0.5, h * 0.25);
    if (card == "rate") {
        onCardLayer(235);
    } else if (card == "driftwood") {
        onCardLayer(233);
    } else if (card == "kofi") {
        onCardLayer(231);
    }
    centreAt(getLastCreatedActor(), w * 0.5, h * 0.75);

    runLater(5000, step([this]() {
                 for (auto& a : liveOfGroup(MENUS)) a->shout("_customEvent_Exit", nullptr);
                 runLater(250, step([this]() { finishInfoCard(); }), nullptr);
             }),
             nullptr);
}

void SceneEvents_0::finishInfoCard() {
    for (auto& a : liveOfGroup(MENUS)) recycleActor(a);
    createOnLayer(actors::SHIP, getScreenWidth() * 0.5 - 9, getScreenHeight() * 0.5 - 6, "Main");
    _customEvent_new();
}

// Rewarded advertising is not part of this game.
void SceneEvents_0::_customEvent_AdForLife() {}

}  // namespace scripts
