#include "tindral/behavior/api/ScriptServices.h"

#include "platform/events/MouseEvent.h"
#include "runtime/ClassBuilder.h"
#include "tindral/behavior/Script.h"

namespace tindral::behavior::api {

void ScriptServices::gameCenterInitialize() {}
bool ScriptServices::gameCenterIsAuthenticated() {
    return false;
}
std::string ScriptServices::gameCenterGetPlayerName() {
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
    return rt::Array<std::string>::make();
}

void ScriptServices::kongregateInitAPI() {}
void ScriptServices::kongregateSubmitStat(const std::string&, rt::Float) {}
bool ScriptServices::kongregateIsGuest() {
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
void ScriptServices::newgroundsHelper(const std::shared_ptr<platform::MouseEvent>&) {}

void ScriptServices::showAlert(const std::string&, const std::string&) {}
void ScriptServices::vibrate(rt::Float) {}
void ScriptServices::showKeyboard() {}
void ScriptServices::hideKeyboard() {}
void ScriptServices::setKeyboardText(const std::string&) {}
void ScriptServices::setIconBadgeNumber(rt::Int) {}

}  // namespace tindral::behavior::api

TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptServices)
    RT_STATIC_METHOD(gameCenterInitialize);
    RT_STATIC_METHOD(gameCenterIsAuthenticated);
    RT_STATIC_METHOD(gameCenterGetPlayerName);
    RT_STATIC_METHOD(gameCenterGetPlayerID);
    RT_STATIC_METHOD(gameCenterShowLeaderboard);
    RT_STATIC_METHOD(gameCenterShowAchievements);
    RT_STATIC_METHOD(gameCenterSubmitScore);
    RT_STATIC_METHOD(gameCenterSubmitAchievement);
    RT_STATIC_METHOD(gameCenterResetAchievements);
    RT_STATIC_METHOD(gameCenterShowBanner);
    RT_STATIC_METHOD(initGooglePlayGames);
    RT_STATIC_METHOD(stopGooglePlayGames);
    RT_STATIC_METHOD(getGPGConnectionInfo);
    RT_STATIC_METHOD(showGPGLeaderboard);
    RT_STATIC_METHOD(showGPGLeaderboards);
    RT_STATIC_METHOD(showGPGAchievements);
    RT_STATIC_METHOD(showGPGQuests);
    RT_STATIC_METHOD(submitGPGScore);
    RT_STATIC_METHOD(unlockGPGAchievement);
    RT_STATIC_METHOD(incrementGPGAchievement);
    RT_STATIC_METHOD(updateGPGEvent);
    RT_STATIC_METHOD(getCompletedGPGQuests);
    RT_STATIC_METHOD(kongregateInitAPI);
    RT_STATIC_METHOD(kongregateSubmitStat);
    RT_STATIC_METHOD(kongregateIsGuest);
    RT_STATIC_METHOD(kongregateGetUsername);
    RT_STATIC_METHOD(kongregateGetUserID);
    RT_STATIC_METHOD(newgroundsShowAd);
    RT_STATIC_METHOD(newgroundsSetMedalPosition);
    RT_STATIC_METHOD(newgroundsUnlockMedal);
    RT_STATIC_METHOD(newgroundsSubmitScore);
    RT_STATIC_METHOD(newgroundsShowScore);
    RT_STATIC_METHOD(newgroundsHelper);
    RT_STATIC_METHOD(showAlert);
    RT_STATIC_METHOD(vibrate);
    RT_STATIC_METHOD(showKeyboard);
    RT_STATIC_METHOD(hideKeyboard);
    RT_STATIC_METHOD(setKeyboardText);
    RT_STATIC_METHOD(setIconBadgeNumber);
TINDRAL_SCRIPT_AREA_END()
