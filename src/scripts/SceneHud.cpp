#include <array>

#include "generated/GameIds.h"
#include "runtime/Number.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Font.h"
#include "tindral/models/actor/Group.h"

namespace scripts {

namespace hud {

using tindral::graphics::G;

// Above this a kill count is shown in thousands, so that it still fits under its icon.
constexpr rt::Float KILLS_IN_FULL = 100000;

// A figure is the number as the game prints every number: no decimal point when it is whole.
std::string figure(rt::Float value) {
    return rt::floatToString(value);
}

// The width of a text in the drawing font, in scene pixels.
rt::Float textWidth(const G& g, const std::string& text) {
    auto font = g.font ? g.font : g.defaultFont;
    if (!font || !font->font) return 0;
    return font->font->getTextWidth(text, font->letterSpacing) / tindral::Engine::SCALE;
}

void useFont(G& g, rt::Int fontId) {
    g.setFont(tindral::behavior::Script::getFont(fontId));
}

// The kill counts of the statistics screen, one per enemy kind, by the animation of the icon they belong under.
struct KillCount {
    bool SceneEvents_0::*flag;
    const char* animation;
    const char* attribute;
    rt::Float dy;
};

}  // namespace hud

// Every number on screen, drawn beside the actor it belongs to. The flags of the flow, the waves and the
// statistics screen say which figures show; the numbers are read afresh every frame, so nothing is kept here.
void SceneEvents_0::draw(const std::shared_ptr<tindral::graphics::G>& gp, rt::Float, rt::Float) {
    using tindral::graphics::G;
    if (!gp || !enabled()) return;
    G& g = *gp;
    const rt::Float H = getScreenHeight();

    // Play: score, lives and the stock of each special ammunition on its button.
    if (_Game && !_Pause) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::SCORE_LABEL))
            g.drawString(hud::figure(gameNumber("Score")), 25, a->getY());
        for (auto& a : liveActorsOfType(actors::LIVES)) {
            g.drawString(hud::figure(gameNumber("Lives")), a->getX() + 12, a->getY() + 1);
        }
        for (const Ammunition& ammo : AMMUNITION) {
            for (auto& a : liveActorsOfType(ammo.button)) {
                // A button shown faded has a faded figure.
                g.alpha = a->alpha();
                const std::string text = hud::figure(stockOf(ammo));
                g.drawString(text, a->getXCenter() - hud::textWidth(g, text) / 2, a->getY() + 4);
            }
        }
        g.alpha = 1;
    }

    // The banner waits out a pause with the game and is hidden under the menu's backdrop, and so is its figure.
    if (_IncomingDraw && !_Pause) {
        for (auto& a : liveActorsOfType(actors::WAVE_BANNER)) {
            hud::useFont(g, fonts::WAVE_NUMBER);
            g.drawString(hud::figure(_Wave), a->getX() + 34, a->getY());
        }
    }

    // The results of a game, row by row as the game-over screen shows them.
    if (_KillsDraw) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::KILLS_LABEL))
            g.drawString(hud::figure(_Kills), a->getX() + 49, a->getY());
        for (auto& a : liveActorsOfType(actors::BEST_KILLS_LABEL)) {
            g.drawString(hud::figure(gameNumber("MostKills")), a->getX() + 37, a->getY());
        }
    }
    if (_WavesDraw) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::WAVES_LABEL))
            g.drawString(hud::figure(_Wave - 1), a->getX() + 48, a->getY());
        for (auto& a : liveActorsOfType(actors::BEST_WAVES_LABEL)) {
            g.drawString(hud::figure(gameNumber("HighestWave")), a->getX() + 46, a->getY());
        }
    }
    if (_ScoreDraw) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::SCORE_LABEL))
            g.drawString(hud::figure(gameNumber("Score")), a->getX() + 22, a->getY());
        for (auto& a : liveActorsOfType(actors::HI_SCORE_LABEL)) {
            g.drawString(hud::figure(gameNumber("TopScore")), a->getX() + 32, a->getY());
        }
    }

    // The statistics screen. Its kill counts and best results use the font the lifetime block set, which the
    // screen always turns on first.
    if (_LifetimeStatsDraw) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::LIFETIME_PANEL)) {
            const rt::Float x = a->getX() + 28, y = a->getY();
            g.drawString(hud::figure(gameNumber("LifetimeKills")), x, y + 9);
            g.drawString(hud::figure(gameNumber("LifetimeWavesCleared")), x, y + 15);
            g.drawString(hud::figure(gameNumber("LifetimeGames")), x, y + 21);
            g.drawString(hud::figure(gameNumber("LifetimeScore")), x, y + 27);
        }
    }
    static const std::array<hud::KillCount, 6> killCounts{{
        {&SceneEvents_0::_BomberKillsDraw, "Bomber", "BomberKills", 15},
        {&SceneEvents_0::_BeamerKillsDraw, "Beamer", "BeamerKills", 15},
        {&SceneEvents_0::_MinerKillsDraw, "Miner", "MinerKills", 13},
        {&SceneEvents_0::_LancerKillsDraw, "Lancer", "LancerKills", 12},
        {&SceneEvents_0::_CarrierKillsDraw, "Carrier", "CarrierKills", 14},
        {&SceneEvents_0::_SuperBeamerKillsDraw, "SuperBeamer", "SuperBeamerKills", 15},
    }};
    for (const auto& kc : killCounts) {
        if (!(this->*kc.flag)) continue;
        for (auto& a : liveActorsOfType(actors::ENEMY_ICON)) {
            // An icon still showing "?" stands for an enemy never destroyed: it gets no figure.
            if (a->getAnimation() != kc.animation) continue;
            const rt::Float count = gameNumber(kc.attribute);
            const std::string text =
                count <= hud::KILLS_IN_FULL ? hud::figure(count) : rt::intToString(rt::round(count / 1000)) + "K";
            g.drawString(text, a->getXCenter() - hud::textWidth(g, text) / 2 + 1, a->getY() + kc.dy);
        }
    }
    if (_TopStatsDraw) {
        const rt::Float B = _BigScreen;
        g.drawString(hud::figure(gameNumber("HighestWave")), 28, H - (B + 21));
        g.drawString(hud::figure(gameNumber("MostKills")), 28, H - (B + 15));
        g.drawString(hud::figure(gameNumber("TopScore")), 28, H - (B + 9));
    }

    // The option rows of the pause menu: the volumes change in steps of 10, so they show in tenths.
    if (_Pause) {
        hud::useFont(g, fonts::FIGURES);
        for (auto& a : liveActorsOfType(actors::MUSIC_ROW))
            g.drawString(hud::figure(gameNumber("MusicVolume") / 10), a->getX() + 39, a->getY());
        for (auto& a : liveActorsOfType(actors::EFFECT_ROW))
            g.drawString(hud::figure(gameNumber("EffectVolume") / 10), a->getX() + 39, a->getY());
        for (auto& a : liveActorsOfType(actors::TILT_ROW))
            g.drawString(hud::figure(gameNumber("TiltSensitivity")), a->getX() + 39, a->getY());
    }
}

// ---- helpers shared by the heads-up display, the statistics screen and the options

void SceneEvents_0::setButtonOn(const ActorPtr& button, bool on) {
    button->setAlpha(on ? 0.45 : 0.15);
    button->setAnimation(on ? "on" : "off");
}

}  // namespace scripts
