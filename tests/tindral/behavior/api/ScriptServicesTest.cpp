/*
 * Calls each service operation by name, first with no arguments and then with three of mixed
 * types, and compares the answer with a fixed neutral one. Standard output and the trace are
 * captured around the whole loop to prove that nothing is reported. The quest list is checked
 * separately, because it returns an array that callers may change.
 */
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "runtime/Array.h"
#include "runtime/Trace.h"
#include "tindral/behavior/api/ScriptServices.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptServices;
using rt::Dynamic;

// Services of other platforms: each answers by name, with its arguments missing, and shows nothing at all.
TEST(ScriptServices, EveryOperationAnswersByNameAndStaysSilent) {
    struct Case {
        const char* name;
        Dynamic answer;
    };
    // Dynamic() marks operations that answer null. The others give what a script can use without a
    // signed-in player: false, placeholder names, user ID 0, and true for being a guest.
    const Case cases[] = {
        {"gameCenterInitialize", Dynamic()},       {"gameCenterIsAuthenticated", Dynamic(false)},
        {"gameCenterGetPlayerName", Dynamic("None")}, {"gameCenterGetPlayerID", Dynamic("None")},
        {"gameCenterShowLeaderboard", Dynamic()},  {"gameCenterShowAchievements", Dynamic()},
        {"gameCenterSubmitScore", Dynamic()},      {"gameCenterSubmitAchievement", Dynamic()},
        {"gameCenterResetAchievements", Dynamic()}, {"gameCenterShowBanner", Dynamic()},
        {"initGooglePlayGames", Dynamic()},        {"stopGooglePlayGames", Dynamic()},
        {"getGPGConnectionInfo", Dynamic(false)},  {"showGPGLeaderboard", Dynamic()},
        {"showGPGLeaderboards", Dynamic()},        {"showGPGAchievements", Dynamic()},
        {"showGPGQuests", Dynamic()},              {"submitGPGScore", Dynamic()},
        {"unlockGPGAchievement", Dynamic()},       {"incrementGPGAchievement", Dynamic()},
        {"updateGPGEvent", Dynamic()},             {"kongregateInitAPI", Dynamic()},
        {"kongregateSubmitStat", Dynamic()},       {"kongregateIsGuest", Dynamic(true)},
        {"kongregateGetUsername", Dynamic("Guest")}, {"kongregateGetUserID", Dynamic(0)},
        {"newgroundsShowAd", Dynamic()},           {"newgroundsSetMedalPosition", Dynamic()},
        {"newgroundsUnlockMedal", Dynamic()},      {"newgroundsSubmitScore", Dynamic()},
        {"newgroundsShowScore", Dynamic()},        {"newgroundsHelper", Dynamic()},
        {"showAlert", Dynamic()},                  {"vibrate", Dynamic()},
        {"showKeyboard", Dynamic()},               {"hideKeyboard", Dynamic()},
        {"setKeyboardText", Dynamic()},            {"setIconBadgeNumber", Dynamic()},
    };
    // Output could appear through the trace or directly on stdout, so both captures must be
    // running before the first call.
    rt::TraceCapture capture;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing argument must not raise an error, even for operations that scripts normally
        // call with a score or an ID.
        EXPECT_EQ(callByName(c.name), c.answer);
        // Arguments of any kind are taken as well.
        EXPECT_EQ(callByName(c.name, {Dynamic("x"), Dynamic(1.5), Dynamic(rt::Array<rt::Int>::make())}), c.answer);
    }
    // This call also ends the capture. The checks in the loop are EXPECT rather than ASSERT, so a
    // failing case cannot return early and leave stdout captured.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(capture.lines().empty());

    auto quests = callByName("getCompletedGPGQuests").as<rt::Array<std::string>>();
    // Fatal, because the lines below dereference the array.
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->length(), 0);
    // The caller's copy is changed to show that the next call is not affected, which a shared
    // empty array would fail.
    quests->push("q1");
    EXPECT_EQ(ScriptServices::getCompletedGPGQuests()->length(), 0);
    // Compares the pointers, not the contents: two calls must give two distinct arrays.
    EXPECT_NE(ScriptServices::getCompletedGPGQuests(), ScriptServices::getCompletedGPGQuests());
}

}  // namespace
}  // namespace tindral::test
