/*
 * Declares the operations for services of other platforms and the template that registers them by
 * name. Scripts reach them in two ways: as static members in compiled code, or through a table
 * that byName fills with a name and a function pointer for each. Both ways lead to the same
 * functions, so the answers agree. Parameter lists matter although the arguments go unused, since
 * existing script calls must still match them.
 */
#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Types.h"

namespace platform {
// A forward declaration is enough, as the event is only passed by shared pointer; users of this
// header need not pull in the platform's event headers.
class MouseEvent;
}

namespace tindral::behavior::api {

// The script operations for services that exist only on other platforms (game centres, web-game portals, alert
// box, vibration, on-screen keyboard, icon badge). Here each takes its arguments, does nothing, writes nothing and
// gives its fixed answer. Static members of Script.
struct ScriptServices {
    // The game centre group. No call depends on an earlier one, so scripts may leave out the
    // initialiser or repeat it.
    static void gameCenterInitialize();
    static bool gameCenterIsAuthenticated();
    // Name and ID give the same text, so they cannot be used to tell players apart.
    static std::string gameCenterGetPlayerName();
    static std::string gameCenterGetPlayerID();
    static void gameCenterShowLeaderboard(const std::string& leaderboardID);
    static void gameCenterShowAchievements();
    // The score comes first here and the board second, the reverse of submitGPGScore; keep each
    // order, or script calls will no longer fit.
    static void gameCenterSubmitScore(rt::Float score, const std::string& leaderboardID);
    static void gameCenterSubmitAchievement(const std::string& achievementID, rt::Float percent);
    static void gameCenterResetAchievements();
    static void gameCenterShowBanner(const std::string& title, const std::string& msg);

    // The second games service. Starting and stopping it have no effect on getGPGConnectionInfo,
    // which is false throughout.
    static void initGooglePlayGames();
    static void stopGooglePlayGames();
    static bool getGPGConnectionInfo(rt::Int info);
    static void showGPGLeaderboard(const std::string& id);
    static void showGPGLeaderboards();
    static void showGPGAchievements();
    static void showGPGQuests();
    // The score is a whole number here, while gameCenterSubmitScore takes a Float.
    static void submitGPGScore(const std::string& id, rt::Int score);
    static void unlockGPGAchievement(const std::string& id);
    // The step is not added up anywhere: two calls with 5 leave nothing behind that could be read
    // as 10.
    static void incrementGPGAchievement(const std::string& id, rt::Int step);
    static void updateGPGEvent(const std::string& id, rt::Int step);
    // A new array on every call.
    static std::shared_ptr<rt::Array<std::string>> getCompletedGPGQuests();

    // The web portal group. Its three queries together describe a guest: guest true, name "Guest",
    // ID 0.
    static void kongregateInitAPI();
    static void kongregateSubmitStat(const std::string& name, rt::Float stat);
    static bool kongregateIsGuest();
    static std::string kongregateGetUsername();
    static rt::Int kongregateGetUserID();

    // The second portal has only actions and no queries, so a script gets no answer from which it
    // could learn that nothing was shown or sent.
    static void newgroundsShowAd();
    static void newgroundsSetMedalPosition(rt::Int x, rt::Int y);
    static void newgroundsUnlockMedal(const std::string& medalName);
    static void newgroundsSubmitScore(const std::string& boardName, rt::Float value);
    static void newgroundsShowScore(const std::string& boardName);
    // Takes a mouse event, which gives it the shape of a click handler; it ignores the event.
    static void newgroundsHelper(const std::shared_ptr<platform::MouseEvent>& event);

    // The device group: alert, vibration, keyboard and badge. Text given to setKeyboardText is not
    // stored and cannot be read back.
    static void showAlert(const std::string& title, const std::string& msg);
    static void vibrate(rt::Float time);
    static void showKeyboard();
    static void hideKeyboard();
    static void setKeyboardText(const std::string& text);
    static void setIconBadgeNumber(rt::Int n);

    // Fills a table with every operation declared above. The table's type is a template parameter,
    // so this header needs no class builder; the type only has to offer staticMethod, taking a
    // name and a function pointer.
    template <class Table>
    static void byName(Table& table) {
        // The text is what scripts look up and the compiler does not compare it with the function
        // beside it, so a renaming must be made in both places. An operation added above stays
        // unknown by name until it gets a line here.
        table.staticMethod("gameCenterInitialize", &gameCenterInitialize);
        table.staticMethod("gameCenterIsAuthenticated", &gameCenterIsAuthenticated);
        table.staticMethod("gameCenterGetPlayerName", &gameCenterGetPlayerName);
        table.staticMethod("gameCenterGetPlayerID", &gameCenterGetPlayerID);
        table.staticMethod("gameCenterShowLeaderboard", &gameCenterShowLeaderboard);
        table.staticMethod("gameCenterShowAchievements", &gameCenterShowAchievements);
        table.staticMethod("gameCenterSubmitScore", &gameCenterSubmitScore);
        table.staticMethod("gameCenterSubmitAchievement", &gameCenterSubmitAchievement);
        table.staticMethod("gameCenterResetAchievements", &gameCenterResetAchievements);
        table.staticMethod("gameCenterShowBanner", &gameCenterShowBanner);
        table.staticMethod("initGooglePlayGames", &initGooglePlayGames);
        table.staticMethod("stopGooglePlayGames", &stopGooglePlayGames);
        table.staticMethod("getGPGConnectionInfo", &getGPGConnectionInfo);
        table.staticMethod("showGPGLeaderboard", &showGPGLeaderboard);
        table.staticMethod("showGPGLeaderboards", &showGPGLeaderboards);
        table.staticMethod("showGPGAchievements", &showGPGAchievements);
        table.staticMethod("showGPGQuests", &showGPGQuests);
        table.staticMethod("submitGPGScore", &submitGPGScore);
        table.staticMethod("unlockGPGAchievement", &unlockGPGAchievement);
        table.staticMethod("incrementGPGAchievement", &incrementGPGAchievement);
        table.staticMethod("updateGPGEvent", &updateGPGEvent);
        // The one entry that returns an object; the caller shares ownership of the array through
        // the pointer.
        table.staticMethod("getCompletedGPGQuests", &getCompletedGPGQuests);
        table.staticMethod("kongregateInitAPI", &kongregateInitAPI);
        table.staticMethod("kongregateSubmitStat", &kongregateSubmitStat);
        table.staticMethod("kongregateIsGuest", &kongregateIsGuest);
        table.staticMethod("kongregateGetUsername", &kongregateGetUsername);
        table.staticMethod("kongregateGetUserID", &kongregateGetUserID);
        table.staticMethod("newgroundsShowAd", &newgroundsShowAd);
        table.staticMethod("newgroundsSetMedalPosition", &newgroundsSetMedalPosition);
        table.staticMethod("newgroundsUnlockMedal", &newgroundsUnlockMedal);
        table.staticMethod("newgroundsSubmitScore", &newgroundsSubmitScore);
        table.staticMethod("newgroundsShowScore", &newgroundsShowScore);
        table.staticMethod("newgroundsHelper", &newgroundsHelper);
        table.staticMethod("showAlert", &showAlert);
        table.staticMethod("vibrate", &vibrate);
        table.staticMethod("showKeyboard", &showKeyboard);
        table.staticMethod("hideKeyboard", &hideKeyboard);
        table.staticMethod("setKeyboardText", &setKeyboardText);
        table.staticMethod("setIconBadgeNumber", &setIconBadgeNumber);
    }
};

}  // namespace tindral::behavior::api
