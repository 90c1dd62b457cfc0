/*
 * Exercises the life of a SharedObject store on a real folder: how a name and local path become a
 * file, what text a flush writes, and what the next open makes of it. A typical test plants or
 * creates a store, changes its data, flushes, and compares the file with the exact expected text.
 * Open stores are shared across the process, so closeAll stands in for a restart: without it
 * getLocal hands back the store in memory and reads no file. Tests that need a process to die run
 * that part in a child and inspect the folder afterwards.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/StoreFixture.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace storetest {

class Thing : public rt::Object {
public:
    RT_CLASS()
    rt::Int size = 0;
};

}  // namespace storetest

// The registered name, not the C++ one, is what saved text carries: "cy17:openfl.test.Thing" gives
// its length, 17, before it.
RT_CLASS_BEGIN_NAMED(storetest::Thing, "openfl.test.Thing")
    RT_FIELD(size);
RT_CLASS_END()

namespace {

using platform::Files;
using platform::SharedObject;
using rt::Dynamic;
using Status = SharedObject::FlushStatus;

class SharedObjectTest : public StoreFixture {};

// Turns the outcome of an open into text, so that refusals and successes compare alike. Only
// rt::TextError counts as a refusal; another exception escapes and fails the test.
std::string openError(const std::string& name, const std::optional<std::string>& local = std::nullopt) {
    try {
        SharedObject::getLocal(name, local);
    } catch (const rt::TextError& e) {
        return e.text;
    }
    return "(opened)";
}

TEST_F(SharedObjectTest, NameRules) {
    const std::string refused = "Error #2134: Cannot create SharedObject.";
    // The last name needs its explicit length of 5: built from a plain literal it would end at the
    // NUL and test "nul" instead.
    for (std::string bad :
         std::initializer_list<std::string>{"", "my save", "a~", "a%", "a&", "a\\b", "a;", "a:", "a\"", "a'", "a,",
                                            "a<", "a>", "a?", "a#", "tab\there", std::string("nul\0x", 5)}) {
        EXPECT_EQ(openError(bad), refused) << bad;
    }
    for (std::string good :
         std::initializer_list<std::string>{"mySave", "_jc-Pad", "a/b", "/a/", "Zoë", "..", "a/../b"}) {
        EXPECT_EQ(openError(good), "(opened)") << good;
    }
    // Folders of the local path get no "#", so ".." there would really climb. "sub/../.." goes
    // down one and up two, ending above the storage folder.
    EXPECT_EQ(openError("x", std::string("..")), refused);
    EXPECT_EQ(openError("x", std::string("sub/../..")), refused);
    EXPECT_EQ(openError("x", std::string("sub/deeper")), "(opened)");
}

TEST_F(SharedObjectTest, FilePathRule) {
    // Folders within the name get a "#" prefix and the last part becomes the file. For "a//////b"
    // the first replacement turns six slashes into three and the second turns those into two,
    // which leaves an empty folder name between them, hence "#a/#/b.sol".
    struct Case {
        const char* name;
        const char* local;
        const char* path;
    } cases[] = {
        {"mySave", "", "mySave.sol"},
        {"dir/base", "", "#dir/base.sol"},
        {"p/q/r", "", "#p/#q/r.sol"},
        {"/a/", "", "a.sol"},
        {"a//b", "", "#a/b.sol"},
        {"a//////b", "", "#a/#/b.sol"},  // the "//" replacement runs twice
        {"a/../b", "", "#a/#../b.sol"},  // the "#" keeps ".." from climbing
        {"mySave", "saves", "saves/mySave.sol"},
        {"mySave", "/saves/", "saves/mySave.sol"},
    };
    for (const auto& c : cases) EXPECT_EQ(SharedObject::relativePath(c.name, c.local), c.path) << c.name;
    EXPECT_EQ(SharedObject::filePath("mySave", "", false), storage() + "mySave.sol");
}

TEST_F(SharedObjectTest, OneStorePerLocalPathAndName) {
    auto a = SharedObject::getLocal("s");
    EXPECT_EQ(SharedObject::getLocal("s"), a);
    // A missing local path and an empty one mean the same store.
    EXPECT_EQ(SharedObject::getLocal("s", std::string()), a);
    EXPECT_NE(SharedObject::getLocal("s", std::string("sub")), a);
    a->data->set("k", Dynamic(1));
    // Seen without a flush, because the second call returns the store that is already open.
    EXPECT_EQ(SharedObject::getLocal("s")->data->get("k"), Dynamic(1));
}

TEST_F(SharedObjectTest, SavedValuesComeBackAfterARestart) {
    auto store = SharedObject::getLocal("mySave");
    EXPECT_EQ(store->data->count(), 0);
    store->data->set("score", Dynamic(1200));
    store->data->set("sound", Dynamic(true));
    // A float does not always come back as one: 3.0 is written as "i3" and returns as an Int,
    // while 1000.0 is written as "d1000" and stays a Float.
    store->data->set("three", Dynamic(3.0));
    store->data->set("thousand", Dynamic(1000.0));
    store->data->set("name", Dynamic("A B%é"));
    EXPECT_EQ(store->flush(), Status::FLUSHED);
    // Lengths count the encoded text: "A B%é" becomes "A%20B%25%C3%A9", 14 characters, hence
    // "y14:".
    EXPECT_EQ(contents("mySave.sol"), "oy5:scorei1200y5:soundty5:threei3y8:thousandd1000y4:namey14:A%20B%25%C3%A9g");

    SharedObject::closeAll();
    auto again = SharedObject::getLocal("mySave");
    // The old handle is still held, so a different one proves that the values below were read from
    // the file.
    EXPECT_NE(again, store);
    EXPECT_TRUE(again->data->get("score").isInt());
    EXPECT_EQ(again->data->get("score"), Dynamic(1200));
    EXPECT_EQ(again->data->get("sound"), Dynamic(true));
    EXPECT_TRUE(again->data->get("three").isInt());
    EXPECT_TRUE(again->data->get("thousand").isFloat());
    EXPECT_EQ(again->data->get("name"), Dynamic("A B%é"));
}

TEST_F(SharedObjectTest, FoldersOfTheNameAreMadeOnFirstFlush) {
    auto store = SharedObject::getLocal("dir/base", std::string("sub"));
    // The fixture creates the storage folder only when a test plants a file, so its absence here
    // shows that the open made nothing.
    EXPECT_FALSE(Files::exists(storage()));  // opening never writes
    store->data->set("v", Dynamic(1));
    EXPECT_EQ(store->flush(), Status::FLUSHED);
    // The local folder "sub" stays as it is, while "dir" from the name gets its "#".
    EXPECT_EQ(contents("sub/#dir/base.sol"), "oy1:vi1g");
}

TEST_F(SharedObjectTest, EmptyStoresMakeNoFileButClearedOnesStayCleared) {
    auto fresh = SharedObject::getLocal("fresh");
    // Reports success although there was nothing to write.
    EXPECT_EQ(fresh->flush(), Status::FLUSHED);
    EXPECT_FALSE(Files::exists(storage()));

    put("old.sol", "oy4:besti1200g");
    auto old = SharedObject::getLocal("old");
    EXPECT_EQ(old->data->get("best"), Dynamic(1200));
    old->data->remove("best");
    EXPECT_EQ(old->flush(), Status::FLUSHED);
    // A store emptied after loading must still be written, as the empty record "og". Were it
    // skipped like the fresh one, 1200 would return at the next open.
    EXPECT_EQ(contents("old.sol"), "og");
    SharedObject::closeAll();
    EXPECT_EQ(SharedObject::getLocal("old")->data->count(), 0);
}

TEST_F(SharedObjectTest, DamagedFilesOpenEmptyAndAreKeptAside) {
    // Each text fails at a different point: the first lacks its closing "g", and "i5" is a valid
    // value but no record. In the nested case "r1" refers to the outermost array under "a", so "b"
    // is 300 arrays deep as written but 600 once the reference is expanded.
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {"oy4:besti12", "Invalid object"},
        {"oy1:xcy3:Foogg", "Class not found Foo"},
        {"i5", "not a record"},
        // Entries the store could not keep, which the next save would drop.
        {"oy1:mMi1i2hg", "Invalid object map key"},
        // Data nested deeper than a save may be once the reference is written out.
        {"oy1:a" + std::string(300, 'a') + "z" + std::string(300, 'h') + "y1:b" + std::string(300, 'a') + "r1" +
             std::string(300, 'h') + "g",
         "Saved data nested too deeply"},
        {"\xFF\xFE garbage", "Invalid char"},
    };
    for (const auto& c : cases) {
        // The previous round's store must be closed first, or getLocal would return it and never
        // look at the new file.
        SharedObject::closeAll();
        // Also true in the first round, when there is no such file yet.
        EXPECT_TRUE(Files::remove(fileOf("mySave.sol.bad")));
        put("mySave.sol", c.text);
        // Has to exist before the open, since the warning is traced while getLocal runs.
        rt::TraceCapture capture;
        auto store = SharedObject::getLocal("mySave");
        EXPECT_EQ(store->data->count(), 0) << c.text;
        ASSERT_EQ(capture.lines().size(), 1u) << c.text;
        EXPECT_NE(capture.text().find("Damaged save file " + fileOf("mySave.sol")), std::string::npos);
        EXPECT_NE(capture.text().find(c.why), std::string::npos) << capture.text();
        // A damaged file that could be read is copied aside, so both names hold the same text.
        // Unreadable and oversized ones are moved instead.
        EXPECT_EQ(contents("mySave.sol.bad"), c.text);
        EXPECT_EQ(contents("mySave.sol"), c.text);  // untouched until the store is written
    }

    // An empty file is just an empty store.
    SharedObject::closeAll();
    put("blank.sol", "");
    rt::TraceCapture capture;
    EXPECT_EQ(SharedObject::getLocal("blank")->data->count(), 0);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(Files::exists(fileOf("blank.sol.bad")));
}

TEST_F(SharedObjectTest, UnreadableFilesAreMovedAside) {
    // Running as root, permissions cannot make a file unreadable; a folder in its place can.
    ASSERT_TRUE(Files::createDirectories(fileOf("mySave.sol")));
    rt::TraceCapture capture;
    auto store = SharedObject::getLocal("mySave");
    EXPECT_EQ(store->data->count(), 0);
    EXPECT_NE(capture.text().find("Cannot read save file"), std::string::npos) << capture.text();
    // Moving the folder away frees the name, without which the flush below could not put a file
    // there.
    EXPECT_TRUE(Files::isDirectory(fileOf("mySave.sol.bad")));
    store->data->set("v", Dynamic(2));
    EXPECT_EQ(store->flush(), Status::FLUSHED);
    EXPECT_EQ(contents("mySave.sol"), "oy1:vi2g");
}

// A save far larger than any store makes (16 MB and more) is set aside unread, quickly and without taking memory
// for it, and the game starts clean; one of 16 MB is still read. The files are sparse: they take no disk.
TEST_F(SharedObjectTest, HugeSavesAreSetAsideUnread) {
    constexpr std::uintmax_t LIMIT = 16u << 20;
    // The first two sizes sit on either side of the limit, 16777216 and 16777217 bytes. The braces
    // make the 4 a 64-bit value before the shift, as 4 << 30 does not fit an int.
    const struct Case {
        std::uintmax_t size;
        bool read;
    } cases[] = {{LIMIT, true}, {LIMIT + 1, false}, {std::uintmax_t{4} << 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        SharedObject::closeAll();
        EXPECT_TRUE(Files::remove(fileOf("mySave.sol.bad")));
        put("mySave.sol", "oy4:besti1200g");
        // Growing the file appends zero bytes after the closing "g". The readable case therefore
        // also relies on the reader stopping at the end of the record.
        std::filesystem::resize_file(fileOf("mySave.sol"), c.size);
        // ru_maxrss is the highest memory use so far and does not fall again, so the difference is
        // how far this open pushed that peak up.
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        rt::TraceCapture capture;
        auto store = SharedObject::getLocal("mySave");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        // The file within the limit is really loaded, so the time and memory bounds below do not
        // apply to it.
        if (c.read) {
            EXPECT_EQ(store->data->get("best"), Dynamic(1200));
            EXPECT_TRUE(capture.lines().empty());
            continue;
        }
        EXPECT_LT(took.count(), 1.0);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 100 * 1024) << "kilobytes";
        EXPECT_EQ(store->data->count(), 0);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.text().find("Damaged save file " + fileOf("mySave.sol") + " (larger than 16 MB), kept as " +
                                      fileOf("mySave.sol.bad")),
                  std::string::npos)
            << capture.text();
        // Moved rather than copied: the original name is free again and the .bad file has the full
        // size.
        EXPECT_FALSE(Files::exists(fileOf("mySave.sol")));
        EXPECT_EQ(std::filesystem::file_size(fileOf("mySave.sol.bad")), c.size);
        store->data->set("best", Dynamic(5));
        EXPECT_EQ(store->flush(), Status::FLUSHED);
        EXPECT_EQ(contents("mySave.sol"), "oy4:besti5g");
    }
    EXPECT_TRUE(Files::remove(fileOf("mySave.sol.bad")));
}

// A save killed mid-write leaves its temporary file beside the store's. The next run opening the store removes
// it, and nothing else: not the store, its .bad, another store's files, a look-alike, or a temporary file made
// since the run began (a write of another copy of the game, still going).
TEST_F(SharedObjectTest, TheTemporaryFileOfAKilledSaveIsRemovedByTheNextRun) {
    namespace fs = std::filesystem;
    put("mySave.sol", "oy4:besti1200g");
    // Lets the child report that it has reached the hook. Killing it on a timer instead could
    // strike before the temporary file was there.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // No path may leave this block, or the child would carry on as a second copy of the test.
    // Distinct exit codes mark the ways it can go wrong.
    if (child == 0) {
        // Runs once the temporary file is written but before it replaces the store's file, and
        // holds the child there until it is killed. SIGKILL cannot be caught, so no cleanup gets
        // to run.
        Files::setBeforeRenameHook([&](const std::string&) {
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        });
        auto store = SharedObject::getLocal("mySave");
        store->data->set("best", Dynamic(1300));
        store->flush();
        ::_exit(3);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // An exit with code 2 or 3 would mean the child was not stopped inside the hook.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::vector<std::string> leftovers;
    for (const auto& entry : fs::directory_iterator(storage()))
        if (entry.path().filename().string().rfind(".mySave.sol.tmp-", 0) == 0)
            leftovers.push_back(entry.path().string());
    ASSERT_EQ(leftovers.size(), 1u);
    // As found by a later run: written before it began.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Without the older time the file would pass for a write still going on, and the open would
    // leave it alone.
    fs::last_write_time(leftovers[0], earlier);

    // Each name misses the pattern in one way: a suffix of five or seven characters or with an
    // underscore, no leading dot, extra text in front, or another file's name. The last one
    // matches fully but, by its trailing slash, is made as a folder.
    const std::vector<std::string> survivors = {
        "mySave.sol.bad",          ".mySave.sol.tmp-12345",   ".mySave.sol.tmp-1234567",    ".mySave.sol.tmp-ab_123",
        "mySave.sol.tmp-abc123",   "x.mySave.sol.tmp-abc123", ".mySave.sol.bad.tmp-abc123", ".other.sol.tmp-abc123",
        ".mySave2.sol.tmp-abc123", ".mySave.sol.tmp-abc123/",
    };
    for (const std::string& name : survivors) {
        if (name.back() == '/') {
            ASSERT_TRUE(Files::createDirectories(fileOf(name)));
        } else {
            put(name, "x");
        }
        // Made as old as the real leftover, so that age cannot be what spares them.
        fs::last_write_time(fileOf(name), earlier);
    }
    // The opposite case: the name fits, and only its recent time protects it.
    put(".mySave.sol.tmp-fresh1", "x");

    // The child's 1300 never got past the temporary file, so the planted value stands.
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("best"), Dynamic(1200));
    EXPECT_FALSE(Files::exists(leftovers[0]));
    for (const std::string& name : survivors) EXPECT_TRUE(Files::exists(fileOf(name))) << name;
    EXPECT_TRUE(Files::exists(fileOf(".mySave.sol.tmp-fresh1")));
}

TEST_F(SharedObjectTest, WriteFailuresArePendingAndKeepTheOldFile) {
    // A file where the name's folder should be.
    put("#dir", "in the way");
    auto blocked = SharedObject::getLocal("dir/base");
    blocked->data->set("v", Dynamic(1));
    EXPECT_EQ(blocked->flush(), Status::PENDING);
    EXPECT_FALSE(blocked->flushError().empty());
    // The unsaved value stays in memory, so a later flush can try again.
    EXPECT_EQ(blocked->data->get("v"), Dynamic(1));

    put("kept.sol", "oy1:vi1g");
    auto kept = SharedObject::getLocal("kept");
    kept->data->set("v", Dynamic(2));
    // Fails at the last moment before the rename, when the new text is written but the old file
    // has not been replaced.
    Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk full"); });
    EXPECT_EQ(kept->flush(), Status::PENDING);
    EXPECT_NE(kept->flushError().find("disk full"), std::string::npos);
    EXPECT_EQ(contents("kept.sol"), "oy1:vi1g");
    // The hook is shared by the whole process and would fail the retry too. The retry needs no new
    // set: the value 2 is still waiting.
    Files::setBeforeRenameHook(nullptr);
    EXPECT_EQ(kept->flush(), Status::FLUSHED);
    EXPECT_EQ(contents("kept.sol"), "oy1:vi2g");

    // A value the format cannot hold is an error of the flush itself, and the file stays.
    kept->data->set("cb", Dynamic(rt::Function::fromLambda([] {})));
    // Thrown to the caller instead of being reported as PENDING, unlike the disk failures above.
    EXPECT_THROW(kept->flush(), rt::TextError);
    EXPECT_EQ(contents("kept.sol"), "oy1:vi2g");
}

using SharedObjectDeathTest = SharedObjectTest;

// The statement runs in a child process: its files remain for the parent, its open stores do not.
// _exit skips the exit handlers, so the flush at exit cannot save 1300 after all, and code 7
// proves that the hook was reached.
TEST_F(SharedObjectDeathTest, ACrashBetweenWriteAndRenameLeavesThePreviousSave) {
    put("mySave.sol", "oy4:besti1200g");
    EXPECT_EXIT(
        {
            auto store = SharedObject::getLocal("mySave");
            store->data->set("best", Dynamic(1300));
            Files::setBeforeRenameHook([](const std::string&) { ::_exit(7); });
            store->flush();
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("best"), Dynamic(1200));
}

TEST_F(SharedObjectDeathTest, EveryOpenStoreIsFlushedAtExit) {
    // Neither store is flushed by hand. std::exit, unlike _exit, runs the exit handlers, and those
    // do the writing.
    EXPECT_EXIT(
        {
            SharedObject::getLocal("one")->data->set("v", Dynamic(1));
            SharedObject::getLocal("two", std::string("sub"))->data->set("v", Dynamic(2));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contents("one.sol"), "oy1:vi1g");
    EXPECT_EQ(contents("sub/two.sol"), "oy1:vi2g");
}

// The allow-list outlives the exit flush even when it is first used after the first store was opened.
TEST_F(SharedObjectDeathTest, TheExitFlushStillKnowsTheAllowedClasses) {
    // Exit handlers and destructors of statics run in reverse order of registration. A list first
    // built after the flush was registered would ordinarily be destroyed before it, and the flush
    // would then find no allowed class.
    EXPECT_EXIT(
        {
            auto store = SharedObject::getLocal("things");
            SharedObject::allowClass("openfl.test.Thing");
            auto thing = std::make_shared<storetest::Thing>();
            thing->size = 5;
            store->data->set("t", Dynamic(thing));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contents("things.sol"), "oy1:tcy17:openfl.test.Thingy4:sizei5gg");
}

TEST_F(SharedObjectTest, OnlyAllowedClassesAreCreatedFromAFile) {
    put("things.sol", "oy1:tcy17:openfl.test.Thingy4:sizei4gg");
    {
        rt::TraceCapture capture;
        // Being registered with the runtime is not enough: until it is allowed, the class makes
        // the whole file count as damaged.
        EXPECT_EQ(SharedObject::getLocal("things")->data->count(), 0);
        EXPECT_NE(capture.text().find("Class not found openfl.test.Thing"), std::string::npos);
    }
    // Drops the empty store from the refused open. The file itself was left in place, so the next
    // open reads the original text.
    SharedObject::closeAll();
    SharedObject::allowClass("openfl.test.Thing");
    auto thing = SharedObject::getLocal("things")->data->get("t").as<storetest::Thing>();
    ASSERT_TRUE(thing);
    EXPECT_EQ(thing->size, 4);
    // Names of older framework packages are read as today's.
    EXPECT_EQ(SharedObject::resolveClass("flash.test.Thing"), &storetest::Thing::staticClass());
    // Both "flash." and "openfl._legacy." lead to "openfl."; an unrelated package is not mapped
    // and gives null.
    EXPECT_EQ(SharedObject::resolveClass("openfl._legacy.test.Thing"), &storetest::Thing::staticClass());
    EXPECT_EQ(SharedObject::resolveClass("other.test.Thing"), nullptr);

    // Written back only while allowed: a file the reader would refuse is never made.
    auto store = SharedObject::getLocal("things");
    EXPECT_EQ(store->flush(), Status::FLUSHED);
    EXPECT_EQ(contents("things.sol"), "oy1:tcy17:openfl.test.Thingy4:sizei4gg");
    SharedObject::clearAllowedClasses();
    store->data->set("more", Dynamic(1));
    // The Thing loaded earlier is still in the store, so with the list cleared the whole flush is
    // refused and "more" is not saved either.
    EXPECT_THROW(store->flush(), rt::TextError);
    EXPECT_EQ(contents("things.sol"), "oy1:tcy17:openfl.test.Thingy4:sizei4gg");
}

}  // namespace
