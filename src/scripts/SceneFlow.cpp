#include <string>

#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/RegularLayer.h"
#include "tindral/utils/motion/Easing.h"

namespace scripts {

namespace scene_flow {
// The colour of the fade when leaving to the title.
constexpr rt::Int EXIT_FADE_COLOR = 0x1F0E1C;
}  // namespace scene_flow

using scene_flow::EXIT_FADE_COLOR;
using tindral::utils::motion::Easing;

// ---- the title screen, built piece by piece

void SceneEvents_0::_customEvent_Title() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    createOnLayer(0, w / 2 - 6, h / 2 - 6, "Main");
    after(randomFloatBetween(0.33, 0.66) * 1000, [this, w, h] {
        createOnLayer(69, w / 2 - 38, _BigScreen + 16, "Main");
        after(randomFloatBetween(0.12, 0.36) * 1000, [this, w, h] {
            createOnLayer(75, 2, h - (_BigScreen + 16), "Main");
            after(randomFloatBetween(0.12, 0.36) * 1000, [this, w, h] {
                after(randomFloatBetween(0.12, 0.36) * 1000, [this, w, h] {
                    createOnLayer(235, -3, _BigScreen * 0.5 - 3, "Main");
                    createOnLayer(156, w - 19, h - (_BigScreen + 17), "Main");
                    after(randomFloatBetween(1.25, 2) * 1000, [this, w, h] {
                        createOnLayer(73, w / 2 - 31, h / 2 + 28, "Main");
                        after(120, [this, w] {
                            createOnLayer(47, w - 7, _BigScreen * 0.66 + 2, "Menu");
                            _MainMenu = true;
                        });
                    });
                });
            });
        });
    });
}

// ---- starting a game

// The start key on the title: the ship flies down to its place and the game begins. Only a scene that has seen
// no game gets here, so the wave, the ammunition and the flags hold their defaults.
void SceneEvents_0::keyStart() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    _MainMenu = false;
    exitGroup(2);
    for (const auto& ship : liveActorsOfType(0)) {
        ship->moveTo(w / 2 - 9, h - 30, 1.5, Easing::linear);
        after(1505, [this, ship] {
            setGameAttribute("Lives", rt::Dynamic(3));
            setGameAttribute("Score", rt::Dynamic(0));
            beginPlay(ship);
        });
    }
}

// The heads-up display, the ship under control, and the first wave a second later.
void SceneEvents_0::beginPlay(const ActorPtr& ship) {
    _customEvent_UI();
    setControl(ship, true);
    _Game = true;
    addToGameAttribute("LifetimeGames", 1);
    after(1000, [this] { _customEvent_WaveGeneration(); });
}

void SceneEvents_0::tapStart() {
    _MainMenu = false;
    exitGroup(2);
    after(250, [this] { _customEvent_new(); });
}

void SceneEvents_0::_customEvent_new() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    for (const auto& ship : liveActorsOfType(0)) {
        ship->moveTo(w / 2 - 6, h - (_BigScreen + 32), 1.0, Easing::linear);
        after(1050, [this, ship] {
            setGameAttribute("Score", rt::Dynamic(0));
            setGameAttribute("Lives", rt::Dynamic(3));
            _Wave = 1;
            _SpreadAmmo = _TripleAmmo = _DoubleAmmo = 0;
            _Enemies = 0;
            // The kills of this game: the results and the "MostKills" record count one game, not every game
            // played since the scene loaded.
            _Kills = 0;
            _KillsDraw = _WavesDraw = _WatchedAd = _ScoreDraw = _GameOver = false;
            setScrollSpeedForBackground(engine->getLayerByName("Space"), 0, 1);
            playNamedSound("ShieldPickup");
            beginPlay(ship);
        });
    }
}

// ---- the options and pause menu

void SceneEvents_0::_customEvent_Menu() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    playNamedSound("ShieldPickup");
    releaseControls({"fire", "left", "right"});
    fireByTap_ = false;
    for (const auto& ship : liveActorsOfType(0)) {
        if (_Game) {
            setControl(ship, false);
        } else {
            _MainMenu = false;
            recycleActor(ship);
        }
    }
    _Pause = true;
    recycleGroup(2);
    pause();
    showTileLayer(engine->getLayerByName("MenuSpace"));
    saveThen([this, w, h] {
        const rt::Float b = _BigScreen;
        createOnLayer(49, w * 0.75 - 11, h * 0.8 - (b + 2), "Menu");
        if (_Game) createOnLayer(167, w * 0.25 - 13, h * 0.8 - (b + 2), "Menu");
        createOnLayer(53, w / 2 - 28, b + 58, "Menu");
        createOnLayer(51, w / 2 - 28, b + 66, "Menu");
        createOnLayer(192, w / 2 - 28, b + 74, "Menu");
        if (auto toggle = createOnLayer(205, w / 2 - 28, b + 81, "Menu"); toggle && !gameFlag("FullScreen")) {
            toggle->setAnimation("off");
        }
        createOnLayer(219, w / 2 - 34, b + 4, "Menu");
        createOnLayer(207, w * 0.25 - 7, b + 13, "Menu");
        createOnLayer(211, w / 2 - 7, b + 17, "Menu");
        createOnLayer(209, w * 0.75 - 7, b + 13, "Menu");
        createOnLayer(213, w * 0.25 - 6, b + 27, "Menu");
        createOnLayer(215, w / 2 - 6, b + 27, "Menu");
        createOnLayer(217, w * 0.75 - 6, b + 27, "Menu");
        createOnLayer(221, w / 2 - 31, b + 42, "Menu");
    });
}

void SceneEvents_0::_customEvent_Resume() {
    if (_CustomActive) return;
    saveThen([this] {
        if (!_Pause) return;
        _Pause = false;
        recycleGroup(2);
        hideTileLayer(engine->getLayerByName("MenuSpace"));
        unpause();
        playNamedSound("AmmoPickup");
        if (!_Game) {
            _customEvent_Title();
            return;
        }
        after(50, [this] {
            _customEvent_UI();
            _Pause = false;
            after(50, [] {
                for (const auto& ship : liveActorsOfType(0)) {
                    releaseControls({"left", "right", "fire"});
                    setControl(ship, true);
                }
            });
        });
    });
}

void SceneEvents_0::_customEvent_Return() {
    if (_Stats) {
        exitGroup(2);
        _LifetimeStatsDraw = _TopStatsDraw = _BomberKillsDraw = _BeamerKillsDraw = false;
        _LancerKillsDraw = _MinerKillsDraw = _SuperBeamerKillsDraw = _CarrierKillsDraw = false;
    } else {
        recycleGroup(2);
    }
    _Stats = false;
    _About = false;
    playNamedSound("ShieldPickup");
    _customEvent_Title();
}

void SceneEvents_0::_customEvent_ReturnToTitle() {
    saveThen([this] {
        if (_Game) {
            if (_CustomActive) return;
            const rt::Float w = getScreenWidth(), h = getScreenHeight();
            recycleGroup(2);
            createOnLayer(169, w / 2 - 36, h * 0.3, "Menu");
            createOnLayer(171, w / 2 - 29, h * 0.6, "Menu");
            createOnLayer(173, w / 2 + 2, h * 0.6, "Menu");
        } else if (_GameOver) {
            _customEvent_ExitToTitle();
        }
    });
}

void SceneEvents_0::_customEvent_ExitToTitle() {
    exitGroup(2);
    // Unpaused first, so that the step below runs.
    unpause();
    playNamedSound("Select1");
    after(150, [] { reloadCurrentScene(createFadeOut(0.25, EXIT_FADE_COLOR), createFadeIn(0.25, EXIT_FADE_COLOR)); });
}

void SceneEvents_0::_customEvent_PlayAgain() {
    exitGroup(2);
    after(1500, [this] {
        createOnLayer(0, getScreenWidth() / 2.0 - 9, getScreenHeight() / 2.0 - 6, "Main");
        _customEvent_new();
    });
}

// ---- losing a ship

void SceneEvents_0::_customEvent_Respawn() {
    _Game = false;
    if (!(gameNumber("Lives") > 0)) {
        _customEvent_GameOver();
        return;
    }
    simulateKeyRelease("fire");
    fireByTap_ = false;
    startShakingScreen(0.03, 1.0);
    if (gameFlag("Vibrate")) vibrate(1.0);
    shoutToScene("_customEvent_ScreenFlash");
    after(250, [] { shoutToScene("_customEvent_ScreenFlash"); });
    addToGameAttribute("Lives", -1);
    setGameAttribute("SpawnProtect", rt::Dynamic(true));
    // A selected ammunition button goes back to off.
    for (const auto& actor : liveOfGroup(2)) {
        if (actor->getAnimation() == "on") {
            actor->setAlpha(0.15);
            actor->setAnimation("off");
        }
    }
    after(3000, [this] {
        const rt::Float w = getScreenWidth(), h = getScreenHeight();
        // Shield bubbles low on the screen and diving Bombers would meet the new ship at once.
        for (const auto& actor : liveOfGroup(4)) {
            if (isLive(actor) && actor->typeID == 56 && actor->getY() > h * 0.4) explodeActor(actor);
        }
        for (const auto& bomber : liveActorsOfType(16)) {
            if (!isLive(bomber)) continue;
            if (bomber->getValue("ActorEvents_16", "_Bomb").toBool() ||
                bomber->getValue("ActorEvents_16", "_Bomb2").toBool()) {
                explodeActor(bomber);
            }
        }
        auto ship = createOnLayer(0, w / 2 - 9, h - (_BigScreen + 32), "Main");
        releaseControls({"left", "right", "fire"});
        setControl(ship, true);
        _Game = true;
    });
}

void SceneEvents_0::_customEvent_ScreenFlash() {
    auto layer = engine->getLayerByName("ScreenFlash");
    fadeTileLayerTo(layer, 0.66, 0.12);
    after(120, [layer] { fadeTileLayerTo(layer, 0, 0.12); });
}

// ---- game over

void SceneEvents_0::_customEvent_GameOver() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    _GameOver = true;
    startShakingScreen(0.05, 2.5);
    if (gameFlag("Vibrate")) vibrate(2.5);
    // Everything on screen blows up over the next seconds. An actor that has been recycled in the meantime (the
    // enemies below, a short-lived effect) is left alone: its pooled object may already serve a new actor.
    std::vector<ActorPtr> onScreen;
    for (const auto& actor : engine->allActors->values()) {
        if (isLive(actor) && actor->isOnScreenCache) onScreen.push_back(actor);
    }
    for (const auto& actor : onScreen) {
        after(randomFloatBetween(0.25, 3) * 1000, [actor] {
            if (isLive(actor)) explodeActor(actor);
        });
    }
    // The enemies go at once; their explosions follow where they were (a recycled actor is far off the screen).
    for (const auto& enemy : liveOfGroup(5)) {
        if (!isLive(enemy)) continue;
        const rt::Float x = enemy->getXCenter(), y = enemy->getYCenter();
        after(randomFloatBetween(2.25, 3.5) * 1000, [x, y] { explosionAt(x, y); });
        recycleActor(enemy);
    }
    for (const auto& beamer : liveActorsOfType(25)) {
        after(randomFloatBetween(0.25, 3) * 1000, [beamer] {
            if (isLive(beamer)) explodeActor(beamer);
        });
    }
    for (int i = 0; i < 15; ++i) after(randomFloatBetween(0.25, 2) * 1000, [] { playNamedSound("PlayerExplode"); });
    for (int i = 0; i < 15; ++i) after(randomFloatBetween(0.25, 2) * 1000, [] { playNamedSound("BomberExplosion1"); });
    for (int i = 0; i < 750; ++i) {
        after(randomFloatBetween(0.25, 2) * 1000, [w, h] {
            createOnLayer(18, randomInt(0, static_cast<rt::Int>(w) - 4), randomInt(0, static_cast<rt::Int>(h) - 4),
                       "Effect");
        });
    }
    after(3000, [this] { gameOverResults(); });
}

void SceneEvents_0::gameOverResults() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    // A tie also writes; a missing record counts as 0.
    if (_Wave - 1 >= gameNumber("HighestWave")) setGameAttribute("HighestWave", rt::Dynamic(_Wave - 1));
    if (_Kills >= gameNumber("MostKills")) setGameAttribute("MostKills", rt::Dynamic(_Kills));
    if (gameNumber("Score") >= gameNumber("TopScore")) setGameAttribute("TopScore", rt::Dynamic(gameNumber("Score")));
    createOnLayer(100, w / 2 - 34, h * 0.15 - 6, "Menu");
    after(750, [this, w, h] {
        resultsRow({108, 10, h / 2 - 6}, {110, 22, h / 2 + 2}, &SceneEvents_0::_KillsDraw, [this, w, h] {
            closeResultsRow(108, 110, &SceneEvents_0::_KillsDraw);
            after(250, [this, w, h] {
                resultsRow({102, 11, h / 2 - 6}, {104, 13, h / 2 + 2}, &SceneEvents_0::_WavesDraw, [this, w, h] {
                    closeResultsRow(102, 104, &SceneEvents_0::_WavesDraw);
                    after(250, [this, w, h] {
                        resultsRow({23, 26, h / 2 - 6}, {106, 16, h / 2 + 2}, &SceneEvents_0::_ScoreDraw, [this, w, h] {
                            // The score row stays: it rises, and the buttons come once the records are saved.
                            for (const auto& label : liveActorsOfType(23)) {
                                label->moveTo(26, h * 0.4 - 6, 0.5, Easing::elasticInOut);
                            }
                            for (const auto& label : liveActorsOfType(106)) {
                                label->moveTo(16, h * 0.4 + 1, 0.5, Easing::elasticInOut);
                            }
                            saveThen([this, w, h] {
                                after(120, [w, h] {
                                    createOnLayer(114, w * 0.75 - 8, h * 0.6 - 6, "Menu");
                                    createOnLayer(167, w * 0.25 - 12, h * 0.6 - 6, "Menu");
                                });
                            });
                        });
                    });
                });
            });
        });
    });
}

// One row of figures: its two labels 250 ms apart, the figures drawn beside them 120 ms after the second label,
// and 1250 ms after it the next step.
void SceneEvents_0::resultsRow(ResultLabel first, ResultLabel second, bool SceneEvents_0::*drawFlag, Body then) {
    createOnLayer(first.type, first.x, first.y, "Menu");
    after(250, [this, second, drawFlag, then = std::move(then)] {
        createOnLayer(second.type, second.x, second.y, "Menu");
        after(120, [this, drawFlag] { this->*drawFlag = true; });
        after(1250, then);
    });
}

void SceneEvents_0::closeResultsRow(rt::Int firstType, rt::Int secondType, bool SceneEvents_0::*drawFlag) {
    for (rt::Int type : {firstType, secondType}) {
        for (const auto& label : liveActorsOfType(type)) label->shout("_customEvent_Exit", nullptr);
    }
    this->*drawFlag = false;
}

}  // namespace scripts
