#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace tindral::graphics {
class G;
}

namespace scripts {

// The script of the game's one scene: the game's shared state (its attributes, which other scripts read and write
// by name), the start-up, the game flow, the waves, the heads-up display, the statistics screen and the options.
// Its events and steps are split by topic over SceneEvents_0.cpp (state, start-up, the scene's listeners),
// SceneFlow.cpp, SceneWaves.cpp, SceneSpawns.cpp, SceneHud.cpp, SceneStats.cpp and SceneOptions.cpp.
class SceneEvents_0 : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SceneEvents_0)

    using List = std::shared_ptr<rt::DynamicArray>;
    using Map = std::shared_ptr<rt::StringMap<rt::Dynamic>>;

    // ---- attributes, in declaration order
    bool _Bomb = false;
    rt::Float _Random = 0;
    rt::Float _GridX = 0;
    rt::Float _GridY = 0;
    rt::Float _Wave = 0;
    List _Cost2;
    Map _GridPoints;
    rt::Float _WavePoints = 0;
    List _MainGridLocations;
    List _SideGridLocations;
    rt::Float _Enemies = 0;
    std::string _Event;
    List _Cost3;
    bool _Pause = false;
    bool _Lancer = false;
    List _Cost4;
    List _Cost5;
    List _Cost6;
    bool _IncomingDraw = false;
    bool _MainMenu = false;
    bool _About = false;
    bool _GameOver = false;
    bool _KillsDraw = false;
    bool _ScoreDraw = false;
    bool _WavesDraw = false;
    rt::Float _Kills = 0;
    rt::Float _SpreadAmmo = 0;
    rt::Float _DoubleAmmo = 0;
    rt::Float _TripleAmmo = 0;
    bool _Game = false;
    bool _Front = false;
    bool _Stats = false;
    bool _LifetimeStatsDraw = false;
    bool _TopStatsDraw = false;
    bool _BomberKillsDraw = false;
    bool _BeamerKillsDraw = false;
    bool _LancerKillsDraw = false;
    bool _MinerKillsDraw = false;
    bool _SuperBeamerKillsDraw = false;
    rt::Float _StatSkip = 0;
    bool _SkipWave2 = false;
    std::string _SliderText;
    bool _PlaySound = false;
    bool _WatchedAd = false;
    bool _LifeAd = false;
    rt::Float _FireID = 0;
    bool _Ad = false;
    List _Cost8;
    List _Cost7;
    bool _CarrierKillsDraw = false;
    bool _PlayAgainAd = false;
    bool _AdLoaded = false;
    bool _AdFailsafe = false;
    rt::Float _BigScreen = 0;
    bool _CustomActive = false;
    rt::Float _LeftID = 0;
    rt::Float _RightID = 0;
    bool _On = false;
    rt::Float _SlideX = 0;
    rt::Float _SlideID = 0;
    List _dummy;

    void init() override;

    // ---- game flow (SceneFlow.cpp)
    void _customEvent_Title();
    void _customEvent_Menu();
    void _customEvent_Resume();
    void _customEvent_Return();
    void _customEvent_ReturnToTitle();
    void _customEvent_ExitToTitle();
    void _customEvent_PlayAgain();
    void _customEvent_new();
    void _customEvent_GameOver();
    void _customEvent_Respawn();
    void _customEvent_ScreenFlash();

    // ---- waves (SceneWaves.cpp)
    void _customEvent_WaveGeneration();
    void _customEvent_Cost1();
    void _customEvent_Cost2();
    void _customEvent_Cost3();
    void _customEvent_Cost4();
    void _customEvent_Cost5();
    void _customEvent_Cost6();
    void _customEvent_Cost7();
    void _customEvent_Cost8();

    // ---- spawn events (SceneSpawns.cpp)
    void _customEvent_Bomber2();
    void _customEvent_Bomber2S();
    void _customEvent_Bomber3();
    void _customEvent_Bomber3S();
    void _customEvent_Bomber5();
    void _customEvent_Bomber5S();
    void _customEvent_Bomber5Mid();
    void _customEvent_Bomber5MidS();
    void _customEvent_Miner();
    void _customEvent_MinerS();
    void _customEvent_MidBeamer();
    void _customEvent_MidBeamerS();
    void _customEvent_SideBeamer();
    void _customEvent_SideBeamerS();
    void _customEvent_SpecialBeamer();
    void _customEvent_Lancer();
    void _customEvent_LancerS();
    void _customEvent_Carrier();
    void _customEvent_CarrierS();

    // ---- statistics screen (SceneStats.cpp)
    void _customEvent_Stats();

    // ---- options, interface and tutorials (SceneOptions.cpp)
    void _customEvent_UI();
    void _customEvent_Slider();
    void _customEvent_Wave2();
    void _customEvent_TapToShoot();
    void _customEvent_MoreOptions();
    void _customEvent_ToggleAmmo();
    void _customEvent_About();
    void _customEvent_info();
    void _customEvent_AdForLife();
    // The ammunition key of a mode (1 to 3), registered by init.
    void ammoKey(rt::Int mode, bool pressed, bool released);

    // ---- heads-up display (SceneHud.cpp): the scene's one drawing listener, registered by init.
    void draw(const std::shared_ptr<tindral::graphics::G>& g, rt::Float x, rt::Float y);

private:
    // ---- heads-up display, statistics screen and options: helpers (SceneHud.cpp, SceneStats.cpp,
    // SceneOptions.cpp)
    using ActorPtr = std::shared_ptr<tindral::models::Actor>;
    // The live actors of a type or of a group, in list order (null, dead and recycled entries left out).
    static std::vector<ActorPtr> liveOfType(rt::Int typeId);
    static std::vector<ActorPtr> liveOfGroup(rt::Int groupId);
    // An actor of the type at (x, y) on the layer named; the new actor, or null when the type is unknown.
    static ActorPtr spawnActor(rt::Int typeId, rt::Float x, rt::Float y, const std::string& layer);
    // A sound effect by name, through the scene's sound behaviour.
    static void playEffect(const std::string& name);
    // A game attribute as a number (0 when missing) and as a flag (false when missing).
    static rt::Float gameNumber(const std::string& name);
    static bool gameFlag(const std::string& name);
    // Shows an interface button as selected or not.
    static void setButtonOn(const ActorPtr& button, bool on);
    // Schedules step index of the statistics screen's build-up; each step schedules the next.
    void scheduleStatsStep(std::size_t index);
    // The end of the info card: the card and its link leave, then a new game starts.
    void finishInfoCard();
};

}  // namespace scripts
