/*
 * Carries a game from the title through play, pause and lost ships to the results, mostly as
 * chains of timed steps. keyStart leads straight to beginPlay, while tapStart and
 * _customEvent_PlayAgain go through _customEvent_new, which clears the last game's state first.
 * _customEvent_Respawn either brings a new ship or hands over to _customEvent_GameOver, whose
 * results end with the buttons for another game or the title. The flags _MainMenu, _Game, _Pause
 * and _GameOver record the current phase; the handlers branch on them and draw picks its figures
 * by them, so each must change together with the actors on screen.
 */
#include <string>

#include "generated/GameIds.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/scene/RegularLayer.h"
#include "tindral/utils/motion/Easing.h"
#include "tindral/utils/motion/ElasticInOut.h"

namespace scripts {

namespace scene_flow {
// The colour of the fade when leaving to the title.
constexpr rt::Int EXIT_FADE_COLOR = 0x1F0E1C;
}  // namespace scene_flow

using scene_flow::EXIT_FADE_COLOR;
using tindral::utils::motion::Easing;

// ---- the title screen, built piece by piece

void SceneEvents_0::_customEvent_Title() {
    // The ship appears at once and the rest follows in a chain, each wait counted from the step
    // before; the step with an empty body only lengthens the pause. _MainMenu turns true in the
    // last step, 2060 to 3860 ms after the call. The screen size and _BigScreen are captured here,
    // so all the pieces share one layout.
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    const rt::Float B = _BigScreen;
    createOnLayer(actors::SHIP, w / 2 - 6, h / 2 - 6, "Main");
    timedSequence({
        {330, 660, [w, B] { createOnLayer(actors::TITLE_LOGO, w / 2 - 38, B + 16, "Main"); }},
        {120, 360, [h, B] { createOnLayer(actors::ABOUT_BUTTON, 2, h - (B + 16), "Main"); }},
        {120, 360, [] {}},
        {120, 360,
         [w, h, B] {
             createOnLayer(actors::STORE_LINK, -3, B * 0.5 - 3, "Main");
             createOnLayer(actors::STATS_BUTTON, w - 19, h - (B + 17), "Main");
         }},
        {1250, 2000, [w, h] { createOnLayer(actors::TITLE_PROMPT, w / 2 - 31, h / 2 + 28, "Main"); }},
        {120,
         [this, w, B] {
             createOnLayer(actors::CORNER_ICON, w - 7, B * 0.66 + 2, "Menu");
             _MainMenu = true;
         }},
    });
}

// ---- starting a game

// The start key on the title: the ship flies down to its place and the game begins. Only a scene that has seen
// no game gets here, so the wave, the ammunition and the flags hold their defaults.
void SceneEvents_0::keyStart() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    _MainMenu = false;
    exitGroup(MENUS);
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        // The flight takes 1.5 s and the step after it waits 1505 ms, so the player gets control
        // once the ship has arrived. Without a live ship the loop does nothing and no game begins.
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
    // Shared end of both ways to start, so score, lives and any reset must be done before the
    // call: _Game makes draw show those figures from the next frame. The game is counted in
    // LifetimeGames here, at its start, so one that is abandoned counts too.
    _customEvent_UI();
    setControl(ship, true);
    _Game = true;
    addToGameAttribute("LifetimeGames", 1);
    after(1000, [this] { _customEvent_WaveGeneration(); });
}

// Unlike keyStart this goes through the full reset of _customEvent_new, 250 ms after the menu
// actors have been told to leave.
void SceneEvents_0::tapStart() {
    _MainMenu = false;
    exitGroup(MENUS);
    after(250, [this] { _customEvent_new(); });
}

// Needs a live ship on the scene: the reset and the start both hang on the ship's flight, so
// without one nothing happens. The reset waits 1050 ms, just past the 1.0 s flight, and until then
// the old values stay.
void SceneEvents_0::_customEvent_new() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        ship->moveTo(w / 2 - 6, h - (_BigScreen + 32), 1.0, Easing::linear);
        after(1050, [this, ship] {
            setGameAttribute("Score", rt::Dynamic(0));
            setGameAttribute("Lives", rt::Dynamic(3));
            // The results draw _Wave - 1, so a game that ends while this is still 1 shows 0 waves.
            _Wave = 1;
            _SpreadAmmo = _TripleAmmo = _DoubleAmmo = 0;
            _Enemies = 0;
            // The kills of this game: the results and the "MostKills" record count one game, not every game
            // played since the scene loaded.
            _Kills = 0;
            // The score row of the results is never closed by gameOverResults, so _ScoreDraw is
            // still true when another game follows. Left set, it would make draw print the score a
            // second time beside the score label during play.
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
    // Controls held at this moment are let go before the pause. fireByTap_ goes with them, since
    // the press it remembers has just been released.
    releaseControls({"fire", "left", "right"});
    fireByTap_ = false;
    for (const auto& ship : liveActorsOfType(actors::SHIP)) {
        // In play the ship stays where it is and loses control until the resume. On the title it
        // is recycled instead, because _customEvent_Resume then rebuilds the whole title, ship
        // included.
        if (_Game) {
            setControl(ship, false);
        } else {
            _MainMenu = false;
            recycleActor(ship);
        }
    }
    _Pause = true;
    // Must come before the menu is built: the new rows and buttons are created in the step after
    // the save, and clearing the group later would take them away too.
    recycleGroup(MENUS);
    pause();
    showTileLayer(engine->getLayerByName("MenuSpace"));
    saveThen([this, w, h] {
        const rt::Float b = _BigScreen;
        createOnLayer(actors::RESUME_BUTTON, w * 0.75 - 11, h * 0.8 - (b + 2), "Menu");
        // From the title there is no game to leave, so the resume button alone leads back.
        if (_Game) createOnLayer(actors::RETURN_TO_TITLE_BUTTON, w * 0.25 - 13, h * 0.8 - (b + 2), "Menu");
        createOnLayer(actors::EFFECT_ROW, w / 2 - 28, b + 58, "Menu");
        createOnLayer(actors::MUSIC_ROW, w / 2 - 28, b + 66, "Menu");
        createOnLayer(actors::RESET_TUTORIALS_BUTTON, w / 2 - 28, b + 74, "Menu");
        // The toggle is switched to its off look when FullScreen is false; otherwise it keeps the
        // look it was created with.
        if (auto toggle = createOnLayer(actors::FULL_SCREEN_TOGGLE, w / 2 - 28, b + 81, "Menu");
            toggle && !gameFlag("FullScreen")) {
            toggle->setAnimation("off");
        }
        createOnLayer(actors::PAUSE_HEADING, w / 2 - 34, b + 4, "Menu");
        createOnLayer(actors::REMAP_LEFT, w * 0.25 - 7, b + 13, "Menu");
        createOnLayer(actors::REMAP_FIRE, w / 2 - 7, b + 17, "Menu");
        createOnLayer(actors::REMAP_RIGHT, w * 0.75 - 7, b + 13, "Menu");
        createOnLayer(actors::REMAP_AMMO1, w * 0.25 - 6, b + 27, "Menu");
        createOnLayer(actors::REMAP_AMMO2, w / 2 - 6, b + 27, "Menu");
        createOnLayer(actors::REMAP_AMMO3, w * 0.75 - 6, b + 27, "Menu");
        createOnLayer(actors::RESET_CONTROLS_BUTTON, w / 2 - 31, b + 42, "Menu");
    });
}

void SceneEvents_0::_customEvent_Resume() {
    // While _CustomActive is set the menu stays up and the request is dropped, not postponed.
    if (_CustomActive) return;
    saveThen([this] {
        // Two requests can both get past the check above before the first save is done. The first
        // body clears _Pause and the second stops here; otherwise the title would be built twice
        // or the ship's return scheduled twice.
        if (!_Pause) return;
        _Pause = false;
        recycleGroup(MENUS);
        hideTileLayer(engine->getLayerByName("MenuSpace"));
        unpause();
        playNamedSound("AmmoPickup");
        if (!_Game) {
            _customEvent_Title();
            return;
        }
        // The interface returns 50 ms after the unpause and control another 50 ms later. The
        // controls are released right before control is given back, so a key pressed in the menu
        // does not move the ship or fire.
        after(50, [this] {
            _customEvent_UI();
            _Pause = false;
            after(50, [] {
                for (const auto& ship : liveActorsOfType(actors::SHIP)) {
                    releaseControls({"left", "right", "fire"});
                    setControl(ship, true);
                }
            });
        });
    });
}

void SceneEvents_0::_customEvent_Return() {
    // The statistics screen leaves by its exit, other screens are recycled at once. All eight of
    // its figure flags must be cleared: the best results are drawn at fixed places, tied to no
    // actor, and would stay on over the title.
    if (_Stats) {
        exitGroup(MENUS);
        _LifetimeStatsDraw = _TopStatsDraw = _BomberKillsDraw = _BeamerKillsDraw = false;
        _LancerKillsDraw = _MinerKillsDraw = _SuperBeamerKillsDraw = _CarrierKillsDraw = false;
    } else {
        recycleGroup(MENUS);
    }
    _Stats = false;
    _About = false;
    playNamedSound("ShieldPickup");
    _customEvent_Title();
}

void SceneEvents_0::_customEvent_ReturnToTitle() {
    saveThen([this] {
        // During a game the menu gives way to a confirmation, as leaving would lose the game.
        // After game over the records are already kept and saved, so the exit follows directly. In
        // any other state only the save is made.
        if (_Game) {
            if (_CustomActive) return;
            const rt::Float w = getScreenWidth(), h = getScreenHeight();
            recycleGroup(MENUS);
            createOnLayer(actors::CONFIRM_PANEL, w / 2 - 36, h * 0.3, "Menu");
            createOnLayer(actors::EXIT_TO_TITLE_BUTTON, w / 2 - 29, h * 0.6, "Menu");
            createOnLayer(actors::MENU_BUTTON, w / 2 + 2, h * 0.6, "Menu");
        } else if (_GameOver) {
            _customEvent_ExitToTitle();
        }
    });
}

void SceneEvents_0::_customEvent_ExitToTitle() {
    exitGroup(MENUS);
    // Unpaused first, so that the step below runs.
    unpause();
    playNamedSound("Select1");
    // Reloading replaces a reset by hand: the new scene starts from the default wave, ammunition
    // and flags, which keyStart counts on.
    after(150, [] { reloadCurrentScene(createFadeOut(0.25, EXIT_FADE_COLOR), createFadeIn(0.25, EXIT_FADE_COLOR)); });
}

void SceneEvents_0::_customEvent_PlayAgain() {
    exitGroup(MENUS);
    // The ship has to exist before _customEvent_new is called, because that method works on the
    // live ships it finds.
    after(1500, [this] {
        createOnLayer(actors::SHIP, getScreenWidth() / 2.0 - 9, getScreenHeight() / 2.0 - 6, "Main");
        _customEvent_new();
    });
}

// ---- losing a ship

void SceneEvents_0::_customEvent_Respawn() {
    _Game = false;
    // Lives counts the ships in reserve and is tested before one is taken. Starting from 3, the
    // first three losses leave 2, 1 and 0 and each brings a new ship; the fourth finds 0 and ends
    // the game.
    if (!(gameNumber("Lives") > 0)) {
        _customEvent_GameOver();
        return;
    }
    simulateKeyRelease("fire");
    fireByTap_ = false;
    startShakingScreen(0.03, 1.0);
    if (gameFlag("Vibrate")) vibrate(1.0);
    shoutToScene("_customEvent_ScreenFlash");
    // One flash takes 240 ms, 120 up and 120 down, so the second begins just after the first has
    // faded out.
    after(250, [] { shoutToScene("_customEvent_ScreenFlash"); });
    addToGameAttribute("Lives", -1);
    setGameAttribute("SpawnProtect", rt::Dynamic(true));
    // A selected ammunition button goes back to off.
    for (const auto& actor : liveOfGroup(MENUS)) {
        if (actor->getAnimation() == "on") {
            // The same look setButtonOn gives a button that is off. draw takes the alpha of an
            // ammunition button for its stock figure, so the figure fades with it.
            actor->setAlpha(0.15);
            actor->setAnimation("off");
        }
    }
    after(3000, [this] {
        const rt::Float w = getScreenWidth(), h = getScreenHeight();
        // Shield bubbles low on the screen and diving Bombers would meet the new ship at once.
        for (const auto& actor : liveOfGroup(PROJECTILES)) {
            // The list was taken before the loop, so each actor is checked again in case an
            // earlier explosion has recycled it. Y grows downwards: on a screen 100 high, bubbles
            // at 40 or above are left alone.
            if (isLive(actor) && actor->typeID == actors::ENEMY_SHIELD && actor->getY() > h * 0.4) explodeActor(actor);
        }
        for (const auto& bomber : liveActorsOfType(actors::BOMBER)) {
            if (!isLive(bomber)) continue;
            if (bomber->getValue("ActorEvents_16", "_Bomb").toBool() ||
                bomber->getValue("ActorEvents_16", "_Bomb2").toBool()) {
                explodeActor(bomber);
            }
        }
        auto ship = createOnLayer(actors::SHIP, w / 2 - 9, h - (_BigScreen + 32), "Main");
        // Clears whatever was pressed during the three seconds without a ship, so the new one
        // starts at rest.
        releaseControls({"left", "right", "fire"});
        setControl(ship, true);
        _Game = true;
    });
}

void SceneEvents_0::_customEvent_ScreenFlash() {
    auto layer = engine->getLayerByName("ScreenFlash");
    // The fade in lasts 0.12 s, the same as the 120 ms wait, so the fade out starts from the full
    // 0.66.
    fadeTileLayerTo(layer, 0.66, 0.12);
    after(120, [layer] { fadeTileLayerTo(layer, 0, 0.12); });
}

// ---- game over

void SceneEvents_0::_customEvent_GameOver() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    _GameOver = true;
    startShakingScreen(0.05, 2.5);
    if (gameFlag("Vibrate")) vibrate(2.5);
    // Everything on screen blows up over the next seconds: each actor in the life it has now. One that has been
    // recycled in the meantime (the enemies below, a short-lived effect) is left alone, also when its pooled
    // object already serves a new actor: a reused actor gets a new registry, which tells its lives apart.
    auto explodeLater = [this](const ActorPtr& actor) {
        after(randomFloatBetween(0.25, 3) * 1000, [actor, life = actor->registry] {
            if (isLive(actor) && actor->registry == life) explodeActor(actor);
        });
    };
    std::vector<ActorPtr> onScreen;
    for (const auto& actor : engine->allActors->values()) {
        if (isLive(actor) && actor->isOnScreenCache) onScreen.push_back(actor);
    }
    for (const auto& actor : onScreen) explodeLater(actor);
    // The enemies go at once; their explosions follow where they were (a recycled actor is far off the screen).
    for (const auto& enemy : liveOfGroup(ENEMIES)) {
        if (!isLive(enemy)) continue;
        const rt::Float x = enemy->getXCenter(), y = enemy->getYCenter();
        after(randomFloatBetween(2.25, 3.5) * 1000, [x, y] { explosionAt(x, y); });
        recycleActor(enemy);
    }
    // A Beamer that was also on screen now has two timers; the earlier one recycles it and the
    // later one finds it gone.
    for (const auto& beamer : liveActorsOfType(actors::BEAMER)) explodeLater(beamer);
    for (int i = 0; i < 15; ++i) after(randomFloatBetween(0.25, 2) * 1000, [] { playNamedSound("PlayerExplode"); });
    for (int i = 0; i < 15; ++i) after(randomFloatBetween(0.25, 2) * 1000, [] { playNamedSound("BomberExplosion1"); });
    for (int i = 0; i < 750; ++i) {
        after(randomFloatBetween(0.25, 2) * 1000, [w, h] {
            createOnLayer(actors::EXPLOSION, randomInt(0, static_cast<rt::Int>(w) - 4),
                          randomInt(0, static_cast<rt::Int>(h) - 4), "Effect");
        });
    }
    after(3000, [this] { gameOverResults(); });
}

void SceneEvents_0::gameOverResults() {
    const rt::Float w = getScreenWidth(), h = getScreenHeight();
    // Raised before any row is shown, so the best figures already include this game: a new kill
    // record shows the same number on both lines.
    keepRecords();
    createOnLayer(actors::GAME_OVER_HEADING, w / 2 - 34, h * 0.15 - 6, "Menu");
    // Row by row: a row's two labels, its figures 120 ms after the second label, and the row goes 1250 ms after it.
    auto label = [](rt::Int type, rt::Float x, rt::Float y) -> Body {
        return [type, x, y] { createOnLayer(type, x, y, "Menu"); };
    };
    // The flag is passed as a pointer to member, so one helper serves all three rows; draw shows
    // the figures as long as the flag is true.
    auto labelAndFigures = [this](rt::Int type, rt::Float x, rt::Float y, bool SceneEvents_0::*figures) -> Body {
        return [this, type, x, y, figures] {
            createOnLayer(type, x, y, "Menu");
            after(120, [this, figures] { this->*figures = true; });
        };
    };
    auto closeRow = [this](rt::Int first, rt::Int second, bool SceneEvents_0::*figures) -> Body {
        return [this, first, second, figures] { closeResultsRow(first, second, figures); };
    };
    // Counted from here, the kills labels come at 750 and 1000 ms, their figures at 1120, and the
    // row closes at 2250. Waves run from 2500 to 4000, the score labels come at 4250 and 4500, and
    // the score row rises at 5750.
    timedSequence({
        {750, label(actors::KILLS_LABEL, 10, h / 2 - 6)},
        {250, labelAndFigures(actors::BEST_KILLS_LABEL, 22, h / 2 + 2, &SceneEvents_0::_KillsDraw)},
        {1250, closeRow(actors::KILLS_LABEL, actors::BEST_KILLS_LABEL, &SceneEvents_0::_KillsDraw)},
        {250, label(actors::WAVES_LABEL, 11, h / 2 - 6)},
        {250, labelAndFigures(actors::BEST_WAVES_LABEL, 13, h / 2 + 2, &SceneEvents_0::_WavesDraw)},
        {1250, closeRow(actors::WAVES_LABEL, actors::BEST_WAVES_LABEL, &SceneEvents_0::_WavesDraw)},
        {250, label(actors::SCORE_LABEL, 26, h / 2 - 6)},
        {250, labelAndFigures(actors::HI_SCORE_LABEL, 16, h / 2 + 2, &SceneEvents_0::_ScoreDraw)},
        // The score row stays: it rises, and the buttons come once the records are saved.
        {1250,
         [this, w, h] {
             // _ScoreDraw stays true, and draw reads each label's position every frame, so the
             // figures travel up with the labels.
             for (const auto& a : liveActorsOfType(actors::SCORE_LABEL))
                 a->moveTo(26, h * 0.4 - 6, 0.5, Easing::elasticInOut);
             for (const auto& a : liveActorsOfType(actors::HI_SCORE_LABEL))
                 a->moveTo(16, h * 0.4 + 1, 0.5, Easing::elasticInOut);
             saveThen([this, w, h] {
                 after(120, [w, h] {
                     createOnLayer(actors::PLAY_AGAIN_BUTTON, w * 0.75 - 8, h * 0.6 - 6, "Menu");
                     createOnLayer(actors::RETURN_TO_TITLE_BUTTON, w * 0.25 - 12, h * 0.6 - 6, "Menu");
                 });
             });
         }},
    });
}

// The labels are told to play their exit and may linger, but the flag drops at once, so the
// figures vanish first instead of following them out.
void SceneEvents_0::closeResultsRow(rt::Int firstType, rt::Int secondType, bool SceneEvents_0::*drawFlag) {
    for (rt::Int type : {firstType, secondType}) {
        for (const auto& label : liveActorsOfType(type)) label->shout("_customEvent_Exit", nullptr);
    }
    this->*drawFlag = false;
}

}  // namespace scripts
