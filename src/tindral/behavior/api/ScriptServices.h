#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace platform {
class MouseEvent;
}

namespace tindral::behavior::api {

// The script operations for services that exist only on other platforms (game centres, web-game portals, alert
// box, vibration, on-screen keyboard, icon badge). Here each takes its arguments, does nothing, writes nothing and
// gives its fixed answer. Static members of Script.
struct ScriptServices {
    static void gameCenterInitialize();
    static bool gameCenterIsAuthenticated();
    static std::string gameCenterGetPlayerName();
    static std::string gameCenterGetPlayerID();
    static void gameCenterShowLeaderboard(const std::string& leaderboardID);
    static void gameCenterShowAchievements();
    static void gameCenterSubmitScore(rt::Float score, const std::string& leaderboardID);
    static void gameCenterSubmitAchievement(const std::string& achievementID, rt::Float percent);
    static void gameCenterResetAchievements();
    static void gameCenterShowBanner(const std::string& title, const std::string& msg);

    static void initGooglePlayGames();
    static void stopGooglePlayGames();
    static bool getGPGConnectionInfo(rt::Int info);
    static void showGPGLeaderboard(const std::string& id);
    static void showGPGLeaderboards();
    static void showGPGAchievements();
    static void showGPGQuests();
    static void submitGPGScore(const std::string& id, rt::Int score);
    static void unlockGPGAchievement(const std::string& id);
    static void incrementGPGAchievement(const std::string& id, rt::Int step);
    static void updateGPGEvent(const std::string& id, rt::Int step);
    // A new array on every call.
    static std::shared_ptr<rt::Array<std::string>> getCompletedGPGQuests();

    static void kongregateInitAPI();
    static void kongregateSubmitStat(const std::string& name, rt::Float stat);
    static bool kongregateIsGuest();
    static std::string kongregateGetUsername();
    static rt::Int kongregateGetUserID();

    static void newgroundsShowAd();
    static void newgroundsSetMedalPosition(rt::Int x, rt::Int y);
    static void newgroundsUnlockMedal(const std::string& medalName);
    static void newgroundsSubmitScore(const std::string& boardName, rt::Float value);
    static void newgroundsShowScore(const std::string& boardName);
    static void newgroundsHelper(const std::shared_ptr<platform::MouseEvent>& event);

    static void showAlert(const std::string& title, const std::string& msg);
    static void vibrate(rt::Float time);
    static void showKeyboard();
    static void hideKeyboard();
    static void setKeyboardText(const std::string& text);
    static void setIconBadgeNumber(rt::Int n);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
