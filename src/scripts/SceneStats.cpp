#include <array>

#include "scripts/SceneEvents_0.h"
#include "scripts/ScriptKit.h"

namespace scripts {

void SceneEvents_0::_customEvent_Stats() {
    if (_Ad || !_MainMenu) return;
    for (auto& a : liveOfGroup(MENUS)) recycleActor(a);
    if (!_Pause) {
        for (auto& ship : liveActorsOfType(SHIP)) recycleActor(ship);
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
        if (auto a = createOnLayer(152, x, y, "Menu")) a->setAnimation(gameNumber(kills) > 0 ? enemy : "?");
    };
    using S = SceneEvents_0;
    using F = rt::Float;
    // The lifetime totals at the top, the six enemies in two rows of three in the middle, the best results of one
    // game at the bottom, and the way back last. Each enemy's count shows one step after its icon.
    static const std::array<Step, 19> steps{{
        {0.25, 0.35, [](S&, F W, F, F B) { createOnLayer(140, W * 0.5 - 29, B + 4, "Menu"); }},
        {0.25, 0.35, [](S&, F W, F, F B) { createOnLayer(144, W * 0.5 - 19, B + 13, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(146, W * 0.5 - 24, B + 19, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(148, W * 0.5 - 24, B + 25, "Menu"); }},
        {0.08, 0.16, [](S&, F W, F, F B) { createOnLayer(23, W * 0.5 - 23, B + 31, "Menu"); }},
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
        {0.25, 0.35, [](S&, F, F H, F B) { createOnLayer(142, 5, H - (B + 30), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(150, 8, H - (B + 21), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(144, 10, H - (B + 15), "Menu"); }},
        {0.08, 0.16, [](S&, F, F H, F B) { createOnLayer(23, 6, H - (B + 9), "Menu"); }},
        {0.12, 0.24, [](S& s, F, F, F) { s._TopStatsDraw = true; }},
        {0.66, 1.25, [](S&, F W, F H, F B) { createOnLayer(90, W - 26, H - (B + 30), "Menu"); }},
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
