#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptFrame.h"

namespace tindral::graphics {
class G;
}
namespace tindral::models {
class Actor;
}

namespace scripts {

struct Ammunition;

// The script of the game's one scene: the game's shared state (its attributes, which other scripts read and write
// by name), the start-up, the game flow, the waves, the heads-up display, the statistics screen and the options.
// Its events and steps are split by topic over SceneEvents_0.cpp (state, start-up, the scene's listeners),
// SceneFlow.cpp, SceneWaves.cpp, SceneSpawns.cpp, SceneHud.cpp, SceneStats.cpp and SceneOptions.cpp.
class SceneEvents_0 : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SceneEvents_0)

    using List = std::shared_ptr<rt::DynamicArray>;
    using Map = std::shared_ptr<rt::StringMap<rt::Dynamic>>;

    // ---- attributes, in declaration order
    bool _Bomb{};
    rt::Float _Random{};
    rt::Float _GridX{};
    rt::Float _GridY{};
    rt::Float _Wave{};
    List _Cost2;
    Map _GridPoints;
    rt::Float _WavePoints{};
    List _MainGridLocations;
    List _SideGridLocations;
    rt::Float _Enemies{};
    std::string _Event;
    List _Cost3;
    bool _Pause{};
    bool _Lancer{};
    List _Cost4;
    List _Cost5;
    List _Cost6;
    bool _IncomingDraw{};
    bool _MainMenu{};
    bool _About{};
    bool _GameOver{};
    bool _KillsDraw{};
    bool _ScoreDraw{};
    bool _WavesDraw{};
    rt::Float _Kills{};
    rt::Float _SpreadAmmo{};
    rt::Float _DoubleAmmo{};
    rt::Float _TripleAmmo{};
    bool _Game{};
    bool _Front{};
    bool _Stats{};
    bool _LifetimeStatsDraw{};
    bool _TopStatsDraw{};
    bool _BomberKillsDraw{};
    bool _BeamerKillsDraw{};
    bool _LancerKillsDraw{};
    bool _MinerKillsDraw{};
    bool _SuperBeamerKillsDraw{};
    rt::Float _StatSkip{};
    bool _SkipWave2{};
    std::string _SliderText;
    bool _PlaySound{};
    bool _WatchedAd{};
    bool _LifeAd{};
    rt::Float _FireID{};
    bool _Ad{};
    List _Cost8;
    List _Cost7;
    bool _CarrierKillsDraw{};
    bool _PlayAgainAd{};
    bool _AdLoaded{};
    bool _AdFailsafe{};
    rt::Float _BigScreen{};
    bool _CustomActive{};
    rt::Float _LeftID{};
    rt::Float _RightID{};
    bool _On{};
    rt::Float _SlideX{};
    rt::Float _SlideID{};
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

    // ---- helpers of the start-up, the flow, the waves and the spawns (SceneEvents_0.cpp and the topic files)
    // The attributes' defaults that are lists and maps: a fresh one for every script object.
    static List textList(std::initializer_list<const char*> entries);
    static Map defaultGridPoints();

private:
    using ActorPtr = std::shared_ptr<tindral::models::Actor>;
    using Body = std::function<void()>;

    // Start-up chain, the attack picker and the scene's input listeners.
    void startUp();
    void applySettings();
    static void applySavedControls();
    void pickBomberAttack();
    void menuKey(bool pressed);
    void inGamePress();
    void inGameRelease();
    void titlePress();
    void keyStart();
    void tapStart();
    void beginPlay(const ActorPtr& ship);
    // The results of game over, from the records on, row by row.
    void gameOverResults();
    void closeResultsRow(rt::Int firstType, rt::Int secondType, bool SceneEvents_0::*drawFlag);
    // The wave-end listener and the wave's own steps.
    void waveEnd();
    void waveStart();
    void buying();
    // Takes a free spawn slot into _GridX/_GridY; false when none is left.
    bool takeSlot();
    // A formation of enemies around the slot just taken, each given its extras, counted and paid for.
    void placeFormation(rt::Int type, std::initializer_list<std::pair<rt::Float, rt::Float>> offsets,
                        rt::Float scoreBonus, const char* move, bool shield, rt::Float price);
    static void enemyExtras(const ActorPtr& enemy, rt::Float scoreBonus, const char* move, bool shield);
    void countSpawn(rt::Float enemies, rt::Float price);
    void placeSideBeamer(rt::Float scoreBonus, bool shield, rt::Float price);
    void placeMiner(rt::Float scoreBonus, bool shield, rt::Float price);
    void placeLancer(bool shield, rt::Float price);
    // Takes the first entry equal to the slot out of the list, where there is one.
    static void removeSlot(const List& slots, rt::Float slot);

    // Live actors (neither null, dead nor recycled) of a group, as they are now.
    static std::vector<ActorPtr> liveOfGroup(rt::Int groupId);
    // An explosion effect over the actor's centre; the actor is recycled.
    static void explodeActor(const ActorPtr& actor);
    static void explosionAt(rt::Float x, rt::Float y);
    static void exitGroup(rt::Int groupId);
    static void recycleGroup(rt::Int groupId);
    static void releaseControls(std::initializer_list<const char*> controls);
    static void setControl(const ActorPtr& ship, bool control);
    static void setActorAttribute(const ActorPtr& actor, const std::string& behaviorName, const std::string& field,
                                  const rt::Dynamic& value);
    // A step bound to no actor, ms from now.
    void after(rt::Float ms, Body body);
    // A timed sequence: each step waits its time after the one before it (a random time from fromMs to toMs,
    // drawn as the wait begins, or fromMs when both are the same), then runs its body.
    struct Timed {
        Timed(rt::Float ms, Body body) : fromMs(ms), toMs(ms), body(std::move(body)) {}
        Timed(rt::Float fromMs, rt::Float toMs, Body body) : fromMs(fromMs), toMs(toMs), body(std::move(body)) {}
        rt::Float fromMs, toMs;
        Body body;
    };
    void timedSequence(std::vector<Timed> steps);
    void timedStep(const std::shared_ptr<std::vector<Timed>>& steps, std::size_t index);
    // The records of one game (top score, highest wave, most kills) raised to this game's where it beats them.
    void keepRecords();
    // "mySave" written, then the body (the result is not consulted).
    void saveThen(Body body);

    // "fire" was pressed by a tap of the in-game press and waits for the mouse's release; a release releases
    // only that, so that a click does not cut off fire held on the keyboard.
    bool fireByTap_ = false;
    // The menu key was pressed by the key that ended a remap; its report in the next key poll is not the menu's.
    bool menuKeyHeldOff_ = false;

public:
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
    // The key of a special ammunition, registered by init.
    void ammoKey(const Ammunition& ammo, bool pressed, bool released);

    // ---- heads-up display (SceneHud.cpp): the scene's one drawing listener, registered by init.
    void draw(const std::shared_ptr<tindral::graphics::G>& g, rt::Float x, rt::Float y);

private:
    // ---- heads-up display, statistics screen and options: helpers (SceneHud.cpp, SceneStats.cpp,
    // SceneOptions.cpp)
    // (the helpers every script shares, such as createOnLayer, playNamedSound and gameNumber, are in ScriptKit.h)
    // The player's stock of a special ammunition.
    rt::Float stockOf(const Ammunition& ammo);
    // The settings of the options as they are now, and each one read from the save kept to what the options can
    // set (SceneOptions.cpp).
    static std::vector<std::pair<std::string, rt::Dynamic>> settingsNow();
    static void keepSavedSettings(const std::vector<std::pair<std::string, rt::Dynamic>>& before);
    // Each statistic read from the save kept to a whole number that play can reach and its place on screen shows
    // (SceneStats.cpp).
    static void keepSavedStatistics();
    // Shows an interface button as selected or not.
    static void setButtonOn(const ActorPtr& button, bool on);
    // Schedules step index of the statistics screen's build-up; each step schedules the next.
    void scheduleStatsStep(std::size_t index);
    // The end of the info card: the card and its link leave, then a new game starts.
    void finishInfoCard();
};

}  // namespace scripts
