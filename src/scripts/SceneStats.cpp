#include <algorithm>
#include <array>
#include <cmath>

#include "generated/GameIds.h"
#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"

namespace scripts {

namespace scene_stats {

// Each statistic of the save with the most its narrowest place on screen holds, in figures 4 pixels apart: the
// lifetime totals start at x 39 inside the statistics screen's panel, whose border they must not reach (it
// stands at x 68); the records at x 59 (waves, kills) and 48 (score) on the results, where they stop 2 pixels
// short of the screen's right edge; a kill count under its icon, 24 pixels from the next, holds four figures and
// "K" (9999K).
struct StatisticCap {
    const char* name;
    rt::Float most;
};
constexpr std::array<StatisticCap, 13> STATISTIC_CAPS{{
    {"LifetimeKills", 9999999},
    {"LifetimeWavesCleared", 9999999},
    {"LifetimeGames", 9999999},
    {"LifetimeScore", 9999999},
    {"TopScore", 9999999},
    {"HighestWave", 99999},
    {"MostKills", 99999},
    {"BomberKills", 9999499},
    {"BeamerKills", 9999499},
    {"MinerKills", 9999499},
    {"LancerKills", 9999499},
    {"CarrierKills", 9999499},
    {"SuperBeamerKills", 9999499},
}};

}  // namespace scene_stats

// A save is outside data, and a hand-edited one may hold anything: a negative count, a fraction, a number too
// long for its place (or one that prints with an exponent the font cannot draw), or no number at all. Play only
// ever counts in whole numbers from 0, so each statistic is read back as one: a fraction loses its part, a
// number is kept to 0 and its cap, and anything else counts as none. A statistic the save does not hold stays.
void SceneEvents_0::keepSavedStatistics() {
    for (const auto& cap : scene_stats::STATISTIC_CAPS) {
        const rt::Dynamic saved = getGameAttribute(cap.name);
        if (saved.isNull()) continue;
        rt::Float kept = 0;
        if (saved.isNumber() && !std::isnan(saved.toFloat()))
            kept = std::clamp(std::floor(saved.toFloat()), 0.0, cap.most);
        if (!saved.isNumber() || kept != saved.toFloat()) setGameAttribute(cap.name, kept);
    }
}

void SceneEvents_0::_customEvent_Stats() {
    if (_Ad || !_MainMenu) return;
    for (auto& a : liveOfGroup(MENUS)) recycleActor(a);
    if (!_Pause) {
        for (auto& ship : liveActorsOfType(actors::SHIP)) recycleActor(ship);
    }
    playNamedSound("AmmoPickup");
    _StatSkip = 1;
    _MainMenu = false;
    _Stats = true;
    scheduleStatsStep(0);
}

void SceneEvents_0::scheduleStatsStep(std::size_t index) {
    // What a step does, given the screen's width and height and the top and bottom margin.
    using Run = void (*)(SceneEvents_0&, rt::Float W, rt::Float H, rt::Float B);
    struct Step {
        rt::Float lo, hi;  // the random wait before the step, in seconds
        Run run;
    };
    // An enemy icon shows its enemy once one has been destroyed, and "?" until then.
    static constexpr auto icon = [](rt::Float x, rt::Float y, const char* enemy, const char* kills) {
        if (auto a = createOnLayer(actors::ENEMY_ICON, x, y, "Menu"))
            a->setAnimation(gameNumber(kills) > 0 ? enemy : "?");
    };
    using S = SceneEvents_0;
    using F = rt::Float;
    // The lifetime totals at the top, the six enemies in two rows of three in the middle, the best results of one
    // game at the bottom, and the way back last. Each enemy's count shows one step after its icon.
    static const std::array<Step, 19> steps{{
        {0.25, 0.35, [](S&, F W, F, F B) { createOnLayer(actors::LIFETIME_PANEL, W * 0.5 - 29, B + 4, "Menu"); }},
        {0.25, 0.35, [](S&, F W, F, F B) { createOnLayer(actors::KILLS_ROW, W * 0.5 - 19, B + 13, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(actors::WAVES_ROW, W * 0.5 - 24, B + 19, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(actors::GAMES_ROW, W * 0.5 - 24, B + 25, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(actors::SCORE_LABEL, W * 0.5 - 23, B + 31, "Menu"); }},
        {0.12, 0.24, [](S& s, F, F, F) { s._LifetimeStatsDraw = true; }},
        {0.25, 0.35, [](S&, F W, F H, F) { icon(W * 0.2 - 7, H * 0.35, "Bomber", "BomberKills"); }},
        {0.25, 0.35,
         [](S& s, F W, F H, F) {
             icon(W * 0.2 - 7, H * 0.35 + 22, "Beamer", "BeamerKills");
             s._BomberKillsDraw = true;
         }},
        {0.25, 0.35,
         [](S& s, F W, F H, F) {
             icon(W * 0.5 - 7, H * 0.35, "Miner", "MinerKills");
             s._BeamerKillsDraw = true;
         }},
        {0.25, 0.35,
         [](S& s, F W, F H, F) {
             icon(W * 0.8 - 6, H * 0.35 + 1, "Lancer", "LancerKills");
             s._MinerKillsDraw = true;
         }},
        {0.25, 0.35,
         [](S& s, F W, F H, F) {
             icon(W * 0.5 - 7, H * 0.35 + 22, "Carrier", "CarrierKills");
             s._LancerKillsDraw = true;
         }},
        {0.25, 0.35,
         [](S& s, F W, F H, F) {
             icon(W * 0.8 - 7, H * 0.35 + 22, "SuperBeamer", "SuperBeamerKills");
             s._CarrierKillsDraw = true;
         }},
        {0.25, 0.35, [](S& s, F, F, F) { s._SuperBeamerKillsDraw = true; }},
        {0.25, 0.35, [](S&, F, F H, F B) { createOnLayer(actors::RECORDS_HEADING, 5, H - (B + 30), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(actors::BEST_WAVES_ROW, 8, H - (B + 21), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(actors::KILLS_ROW, 10, H - (B + 15), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(actors::SCORE_LABEL, 6, H - (B + 9), "Menu"); }},
        {0.12, 0.24, [](S& s, F, F, F) { s._TopStatsDraw = true; }},
        {0.66, 1.25, [](S&, F W, F H, F B) { createOnLayer(actors::RETURN_BUTTON, W - 26, H - (B + 30), "Menu"); }},
    }};
    if (index >= steps.size()) return;
    // The wait is fixed when the step is scheduled: after a press (_StatSkip 0) the rest follow at once.
    const rt::Float delay = _StatSkip * randomFloatBetween(steps[index].lo, steps[index].hi) * 1000;
    runLater(delay, step([this, index]() {
                 steps[index].run(*this, getScreenWidth(), getScreenHeight(), _BigScreen);
                 scheduleStatsStep(index + 1);
             }),
             nullptr);
}

}  // namespace scripts
