/*
 * Checks how game attributes and single tagged values are saved to a named store and read back. A
 * save takes its values at the call, is written off the frame and reports through its callback
 * later, so tests that look at the outcome call settle first; a load reports before it returns.
 * Whole-game saves and single values share one set of names within a store. The later tests cover
 * odd store names, a write that fails and files with damaged content.
 */
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/storage/SharedObject.h"
#include "platform/system/Files.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "tindral/behavior/api/ScriptData.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptData;
using rt::Dynamic;

// Adds short ways to reach the attributes of the running game and the store files behind them. The
// cases in StoreRules receive the fixture as a parameter, which is why these helpers are public.
class ScriptDataGame : public ScriptApiGame {
public:
    rt::Dynamic attribute(const std::string& name) { return engine().gameAttributes->get(name); }
    void setAttribute(const std::string& name, rt::Dynamic value) { engine().gameAttributes->set(name, value); }
    // The store as it is on disk, read afresh.
    rt::Dynamic onDisk(const std::string& store, const std::string& field) {
        // Closing the open stores first makes getLocal go back to the file; otherwise the answer
        // could come from the object still held in memory.
        platform::SharedObject::closeAll();
        return platform::SharedObject::getLocal(store)->data->get(field);
    }
    // Saves are written off the frame and report on the main thread once written: this is the first frame after.
    static void settle() { platform::MainThreadQueue::settle(); }
    std::string fileOf(const std::string& store) {
        // The fallback text is not a path to a store, so a missing folder shows up in the failing
        // check instead of as an exception here.
        return platform::SharedObject::filePath(store, "", false).value_or("(no folder)");
    }
};

TEST_F(ScriptDataGame, GameAttributesGoToTheStoreAndComeBack) {
    std::vector<bool> outcomes;
    setAttribute("Score", 250);
    ScriptData::saveGame("mySave", recorder(outcomes));
    // Nothing may be reported yet, because the outcome reaches the main thread only when its queue
    // is run by settle.
    EXPECT_TRUE(outcomes.empty());
    settle();
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(onDisk("mySave", "Score"), Dynamic(250));
    EXPECT_EQ(onDisk("mySave", "Player"), Dynamic("Ember"));
    EXPECT_EQ(onDisk("mySave", "Volumes").toString(), "[0.5,1]");

    // Both values are changed after the save, so finding 250 and "Ember" again can only be the
    // work of the load.
    setAttribute("Score", 0);
    setAttribute("Player", "Other");
    ScriptData::loadGame("mySave", recorder(outcomes));
    // The second true is there without settle, since loading reports before it returns.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(attribute("Score"), Dynamic(250));
    EXPECT_EQ(attribute("Player"), Dynamic("Ember"));

    // By name, with the callback left out.
    setAttribute("Score", 7);
    callByName("saveGame", {Dynamic("mySave")});
    setAttribute("Score", 0);
    // No settle stands between the save and this load, so a load has to see a save whose write may
    // still be under way.
    callByName("loadGame", {Dynamic("mySave")});
    EXPECT_EQ(attribute("Score"), Dynamic(7));
}

TEST_F(ScriptDataGame, StoreRules) {
    struct Case {
        const char* name;
        std::function<void(ScriptDataGame&)> run;
    };
    // Each case gets a freshly booted game and an empty storage folder, so the same store name can
    // be used again without traces of the case before.
    const Case cases[] = {
        {"a new store loads nothing and still reports success",
         [](ScriptDataGame& t) {
             std::vector<bool> outcomes;
             auto before = t.engine().gameAttributes->count();
             ScriptData::loadGame("fresh", t.recorder(outcomes));
             EXPECT_EQ(outcomes, std::vector<bool>{true});
             EXPECT_EQ(t.engine().gameAttributes->count(), before);
             EXPECT_EQ(t.attribute("Best"), Dynamic(1200));
         }},
        {"an unsavable attribute keeps the value saved before, which comes back",
         [](ScriptDataGame& t) {
             ScriptData::saveGame("mySave");
             // The first save stored 1200. With the flag off, the second save skips the 5 and
             // leaves the 1200 in place, and the load does not look at the flag, so it puts 1200
             // over the 5.
             ScriptData::setSavable("Best", false);
             t.setAttribute("Best", 5);
             ScriptData::saveGame("mySave");
             EXPECT_EQ(t.onDisk("mySave", "Best"), Dynamic(1200));
             ScriptData::loadGame("mySave");
             EXPECT_EQ(t.attribute("Best"), Dynamic(1200));
         }},
        {"a null flag by name marks the attribute unsavable",
         [](ScriptDataGame& t) {
             callByName("setSavable", {Dynamic("Score"), Dynamic()});
             // The flag is stored as false and the entry stays, so a null argument is not the same
             // as removing the attribute from the map.
             EXPECT_FALSE(t.engine().savableAttributes->get("Score"));
             EXPECT_TRUE(t.engine().savableAttributes->exists("Score"));
             ScriptData::saveGame("mySave");
             // The store is new in this case, so a skipped attribute reads null. Once savable
             // again, it is written with its current value 0.
             EXPECT_TRUE(t.onDisk("mySave", "Score").isNull());
             ScriptData::setSavable("Score", true);
             ScriptData::saveGame("mySave");
             EXPECT_EQ(t.onDisk("mySave", "Score"), Dynamic(0));
         }},
        {"loading creates attributes for tags and for names the game does not define",
         [](ScriptDataGame& t) {
             ScriptData::saveData("mySave", "Unlocked", Dynamic(true));
             ScriptData::loadGame("mySave");
             EXPECT_EQ(t.attribute("Unlocked"), Dynamic(true));
         }},
        {"what is saved is a copy, and every load gives a new one",
         [](ScriptDataGame& t) {
             auto list = rt::DynamicArray::of({Dynamic(1), Dynamic(2)});
             ScriptData::saveData("mySave", "List", Dynamic(list));
             // The push comes after the save and must not reach the stored list, which stays
             // [1,2]. The two loads below also have to give different objects, so a script
             // changing one result does not change the next.
             list->push(Dynamic(3));
             auto a = ScriptData::loadData("mySave", "List");
             auto b = ScriptData::loadData("mySave", "List");
             EXPECT_EQ(a.toString(), "[1,2]");
             EXPECT_NE(a.objectPtr(), b.objectPtr());
             t.setAttribute("Volumes", Dynamic(rt::DynamicArray::of({Dynamic(9)})));
             ScriptData::saveGame("mySave");
             // The save took [9], and the 8 pushed afterwards is in the live attribute only. A
             // store sharing the array would show [9,8] on disk.
             t.attribute("Volumes").as<rt::DynamicArray>()->push(Dynamic(8));
             EXPECT_EQ(t.onDisk("mySave", "Volumes").toString(), "[9]");
         }},
        {"a saved callable comes back as null",
         [](ScriptDataGame& t) {
             std::vector<bool> outcomes;
             // The callable does not make the save fail: the callback gets true, but the value
             // reads back as null and therefore counts as absent for checkData.
             ScriptData::saveData("mySave", "Fn", Dynamic(rt::Function::fromLambda([] {})), t.recorder(outcomes));
             settle();
             EXPECT_EQ(outcomes, std::vector<bool>{true});
             EXPECT_TRUE(ScriptData::loadData("mySave", "Fn").isNull());
             EXPECT_FALSE(ScriptData::checkData("mySave", "Fn"));
         }},
        {"a tag equal to an attribute name is that attribute's saved value",
         [](ScriptDataGame& t) {
             ScriptData::saveGame("mySave");
             // Overwrites the 1200 that saveGame has just stored under the same name, so the load
             // brings 99 into the attribute.
             ScriptData::saveData("mySave", "Best", Dynamic(99));
             ScriptData::loadGame("mySave");
             EXPECT_EQ(t.attribute("Best"), Dynamic(99));
         }},
        {"false, 0 and empty text count as present; a missing tag reads null and still reports success",
         [](ScriptDataGame& t) {
             // Presence is decided by null alone and not by truth, so all three of these values
             // have to be found.
             ScriptData::saveData("mySave", "F", Dynamic(false));
             ScriptData::saveData("mySave", "Z", Dynamic(0));
             ScriptData::saveData("mySave", "E", Dynamic(""));
             EXPECT_TRUE(ScriptData::checkData("mySave", "F"));
             EXPECT_TRUE(ScriptData::checkData("mySave", "Z"));
             EXPECT_TRUE(callByName("checkData", {Dynamic("mySave"), Dynamic("E")}).toBool());
             EXPECT_FALSE(ScriptData::checkData("mySave", "Never"));
             std::vector<bool> outcomes;
             EXPECT_TRUE(ScriptData::loadData("mySave", "Never", t.recorder(outcomes)).isNull());
             EXPECT_EQ(outcomes, std::vector<bool>{true});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        // Ends this game and boots the next one by hand, as the framework does so only between
        // tests. After the last case the fresh game is left for the framework's own TearDown.
        TearDown();
        boot();
    }
}

// Store names come from scripts: whatever they hold, the file stays inside the storage folder.
TEST_F(ScriptDataGame, StoreNamesNeverLeaveTheStorageFolder) {
    const std::string folder = platform::SharedObject::filePath("x", "", true).value();
    // Cutting the file name "x.sol" off the path of a sample store leaves the folder that all
    // stores must stay in.
    const std::string root = folder.substr(0, folder.size() - std::string("x.sol").size());
    for (const char* name : {"../../escaped", "/tmp/absolute", "a/../../b", "..", "sub/./store"}) {
        SCOPED_TRACE(name);
        std::vector<bool> outcomes;
        ScriptData::saveData(name, "k", Dynamic(1), recorder(outcomes));
        settle();
        EXPECT_EQ(outcomes, std::vector<bool>{true});
        // Both paths are resolved before they are compared, since a path with ".." in it can begin
        // with the folder's text and still lead out of it. The search from position 0 then tests
        // that the file's path starts with the folder's.
        const std::string file = std::filesystem::weakly_canonical(fileOf(name)).string();
        EXPECT_EQ(file.rfind(std::filesystem::weakly_canonical(root).string(), 0), 0u) << file;
        EXPECT_TRUE(platform::Files::exists(file));
        EXPECT_EQ(ScriptData::loadData(name, "k"), Dynamic(1));
    }
    // Looks at the places where the first two names would have ended up if they were taken as
    // plain paths.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(storage->path()).parent_path() / "escaped.sol"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.sol"));
    // A name the platform cannot make a store of is its error, for the calling script.
    EXPECT_THROW(ScriptData::saveGame(""), rt::TextError);
    EXPECT_THROW(callByName("loadGame", {Dynamic()}), rt::TextError);
}

TEST_F(ScriptDataGame, AFailedWriteIsReportedAndKeepsThePreviousSave) {
    ScriptData::saveGame("mySave");
    settle();
    // Read after settle, so this is the finished first save. Best is then changed, which makes the
    // content of a second save differ from it.
    const std::string before = platform::Files::readText(fileOf("mySave")).value();
    setAttribute("Best", 1300);
    // Throwing just before the rename breaks the save at the point where new content would replace
    // the old file.
    platform::Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk full"); });
    auto mark = game->mark();
    std::vector<bool> outcomes;
    ScriptData::saveGame("mySave", recorder(outcomes));
    settle();
    // The hook may be removed only after settle, because the write runs off the frame and could
    // otherwise finish without meeting it.
    platform::Files::setBeforeRenameHook(nullptr);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    auto lines = game->tracesSince(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("com/tindral/utils/Utils:933: Error: Failed to flush save file: ", 0), 0u) << lines[0];
    EXPECT_EQ(platform::Files::readText(fileOf("mySave")).value(), before);
}

// A store file is outside data: a damaged or hostile one loads as empty, quickly and without growing.
TEST_F(ScriptDataGame, ADamagedStoreLoadsAsEmpty) {
    const std::string hostile[] = {
        "oy5:Scorei",                                 // truncated
        "oy5:Scorey999999999:abcg",                   // a text longer than the file
        std::string(200000, 'a'),                     // arrays nested far too deep
        "oy5:Score\xff\xfe",                          // bytes that are no value
    };
    for (std::size_t i = 0; i < std::size(hostile); ++i) {
        SCOPED_TRACE(i);
        // Without closing the stores, the next round could get the object from the round before
        // and never read the file written here.
        platform::SharedObject::closeAll();
        std::string text = hostile[i];
        ASSERT_TRUE(platform::Files::createDirectories(std::filesystem::path(fileOf("bad")).parent_path().string()));
        ASSERT_TRUE(platform::Files::writeText(fileOf("bad"), text));
        // The value 3 has to survive the load, which shows that nothing from the damaged text
        // reached the attributes.
        setAttribute("Score", 3);
        std::vector<bool> outcomes;
        auto start = std::chrono::steady_clock::now();
        ScriptData::loadGame("bad", recorder(outcomes));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(outcomes, std::vector<bool>{true});
        EXPECT_EQ(attribute("Score"), Dynamic(3));
        // Three of the texts begin with a field called Score, so this also shows that no half-read
        // field is kept.
        EXPECT_FALSE(ScriptData::checkData("bad", "Score"));
    }
}

}  // namespace
}  // namespace tindral::test
