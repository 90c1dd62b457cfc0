/*
 * Gives the fixed answers for services that are absent on this platform, so that scripts written
 * for other platforms still run. Actions have empty bodies and return at once; queries answer as
 * for a player who is not signed in. No state is kept, so calling an initialiser first changes no
 * later answer.
 */
#include "tindral/behavior/api/ScriptServices.h"

#include "platform/events/MouseEvent.h"

namespace tindral::behavior::api {

void ScriptServices::gameCenterInitialize() {}
bool ScriptServices::gameCenterIsAuthenticated() {
    // Stays false even after gameCenterInitialize, so a script must not wait in a loop for it to
    // turn true.
    return false;
}
std::string ScriptServices::gameCenterGetPlayerName() {
    // A placeholder text, not an empty one: a script that tests for an empty name will take this
    // for a real one.
    return "None";
}
std::string ScriptServices::gameCenterGetPlayerID() {
    return "None";
}
void ScriptServices::gameCenterShowLeaderboard(const std::string&) {}
void ScriptServices::gameCenterShowAchievements() {}
void ScriptServices::gameCenterSubmitScore(rt::Float, const std::string&) {}
void ScriptServices::gameCenterSubmitAchievement(const std::string&, rt::Float) {}
void ScriptServices::gameCenterResetAchievements() {}
void ScriptServices::gameCenterShowBanner(const std::string&, const std::string&) {}

void ScriptServices::initGooglePlayGames() {}
void ScriptServices::stopGooglePlayGames() {}
bool ScriptServices::getGPGConnectionInfo(rt::Int) {
    // The same answer for whatever number is passed.
    return false;
}
void ScriptServices::showGPGLeaderboard(const std::string&) {}
void ScriptServices::showGPGLeaderboards() {}
void ScriptServices::showGPGAchievements() {}
void ScriptServices::showGPGQuests() {}
void ScriptServices::submitGPGScore(const std::string&, rt::Int) {}
void ScriptServices::unlockGPGAchievement(const std::string&) {}
void ScriptServices::incrementGPGAchievement(const std::string&, rt::Int) {}
void ScriptServices::updateGPGEvent(const std::string&, rt::Int) {}
std::shared_ptr<rt::Array<std::string>> ScriptServices::getCompletedGPGQuests() {
    // Empty but not null, so a script can ask for its length or loop over it without a test.
    return rt::Array<std::string>::make();
}

void ScriptServices::kongregateInitAPI() {}
void ScriptServices::kongregateSubmitStat(const std::string&, rt::Float) {}
bool ScriptServices::kongregateIsGuest() {
    // Agrees with the name "Guest" and the user ID 0 below; change the three together.
    return true;
}
std::string ScriptServices::kongregateGetUsername() {
    return "Guest";
}
rt::Int ScriptServices::kongregateGetUserID() {
    return 0;
}

void ScriptServices::newgroundsShowAd() {}
void ScriptServices::newgroundsSetMedalPosition(rt::Int, rt::Int) {}
void ScriptServices::newgroundsUnlockMedal(const std::string&) {}
void ScriptServices::newgroundsSubmitScore(const std::string&, rt::Float) {}
void ScriptServices::newgroundsShowScore(const std::string&) {}
// The event is never looked at, so null is acceptable.
void ScriptServices::newgroundsHelper(const std::shared_ptr<platform::MouseEvent>&) {}

// Returns immediately; the script does not pause as it might for a real alert box.
void ScriptServices::showAlert(const std::string&, const std::string&) {}
void ScriptServices::vibrate(rt::Float) {}
void ScriptServices::showKeyboard() {}
void ScriptServices::hideKeyboard() {}
void ScriptServices::setKeyboardText(const std::string&) {}
void ScriptServices::setIconBadgeNumber(rt::Int) {}

}  // namespace tindral::behavior::api
