/*
 * Follows saved values from memory to disk and back through shared objects. Saving copies a value
 * into the store's data, flushing turns that data into file contents, and the completion callback
 * reports on the main thread after the write. Tests must therefore settle the queue before they
 * look at files or outcomes. The outcomes pile up in one list across a test, so the final
 * comparisons also check the order of the reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/storage/StoreFixture.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tindral/utils/Utils.h"

namespace {

using platform::SharedObject;
using rt::Dynamic;
using tindral::utils::Utils;

// Returns the message of a TextError. Other exceptions pass through and fail the test, and the
// fixed text for the quiet case makes a missing error show up in the comparison.
std::string textError(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::TextError& e) {
        return e.text;
    }
    return "(no error)";
}

class UtilsStorage : public StoreFixture {
protected:
    void TearDown() override {
        // The save path is kept in metadata shared by the whole process, so it has to go before
        // the next test runs.
        platform::ApplicationMeta::current().remove("localSavePath");
        StoreFixture::TearDown();
    }

    // Records what each completion callback received.
    rt::Function recorder() {
        // The function holds a pointer to the fixture, so pending reports must be settled before
        // the test ends.
        return rt::Function::fromLambda([this](bool ok) { outcomes.push_back(ok); });
    }
    std::vector<bool> outcomes;
    // Saves are written off the frame and report on the main thread once written: this is the first frame after.
    static void settle() { platform::MainThreadQueue::settle(); }
};

TEST_F(UtilsStorage, ValuesAreCopiedInAndOut) {
    auto store = SharedObject::getLocal("mySave");
    auto values = rt::DynamicArray::of({Dynamic(1), Dynamic(2)});
    Utils::saveToSharedObject(store, "k", Dynamic(values));
    // The array changes after saving while the store keeps [1,2], so the value was copied on the
    // way in. The differing object pointers below show another copy on the way out.
    values->push(Dynamic(3));
    EXPECT_EQ(store->data->get("k").toString(), "[1,2]");
    Dynamic out = Utils::loadFromSharedObject(store, "k");
    EXPECT_NE(out.objectPtr(), store->data->get("k").objectPtr());
    EXPECT_EQ(out.toString(), "[1,2]");
    EXPECT_TRUE(Utils::loadFromSharedObject(store, "missing").isNull());
    // Callables become null in the store.
    Utils::saveToSharedObject(store, "cb", Dynamic(rt::Function::fromLambda([] {})));
    EXPECT_TRUE(store->data->has("cb"));
    EXPECT_TRUE(store->data->get("cb").isNull());
}

TEST_F(UtilsStorage, FlushReportsEveryOutcome) {
    auto store = SharedObject::getLocal("mySave");
    Utils::flushSharedObject(store, recorder());  // nothing to write: success, and no file
    settle();
    EXPECT_FALSE(platform::Files::exists(fileOf("mySave.sol")));

    Utils::saveToSharedObject(store, "best", Dynamic(1200));
    Utils::flushSharedObject(store, recorder());
    EXPECT_EQ(outcomes, std::vector<bool>{true});  // the outcome comes with the next frame
    settle();
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");
    Utils::flushSharedObject(store, rt::Function());  // no callback: fine
    settle();

    rt::TraceCapture capture;
    // Written straight into the data, since saveToSharedObject would have turned the function into
    // null. The flush then fails while serializing, so its message is there before any settling.
    store->data->set("cb", Dynamic(rt::Function::fromLambda([] {})));
    Utils::flushSharedObject(store, recorder());  // refused at once
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0],
              "com/tindral/utils/Utils:933: Error: Failed to flush save file: Cannot serialize function");
    // With the function gone, the next flush gets past serializing and can fail in the write
    // instead.
    store->data->remove("cb");

    // A file that cannot be written is reported as well, and the old save stays.
    capture.clear();
    store->data->set("best", Dynamic(1300));
    // The hook throws just before the new file would take the old one's place, which is why the
    // previous save survives. It must stay installed until after settle, because the write may not
    // have happened when the flush returns.
    platform::Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk full"); });
    Utils::flushSharedObject(store, recorder());
    settle();
    platform::Files::setBeforeRenameHook(nullptr);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].rfind("com/tindral/utils/Utils:933: Error: Failed to flush save file: ", 0), 0u);
    EXPECT_NE(capture.lines()[0].find("disk full"), std::string::npos);
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");

    // In order: the flush with nothing to write, the saved 1200, the refused function and the
    // failed write. The flush without a callback adds no entry.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(textError([] { Utils::flushSharedObject(nullptr, rt::Function()); }), "Null Object Reference");
}

TEST_F(UtilsStorage, MapsSavedAndLoadedInTheLocalSavePath) {
    platform::ApplicationMeta::current().set("localSavePath", "saves");
    auto map = rt::StringMap<Dynamic>::make();
    auto controls = rt::IntMap<Dynamic>::make();
    controls->set(3, Dynamic("fire"));
    map->set("_joyControlMap", Dynamic(controls));
    map->set("_joySensitivity", Dynamic(0.25));
    Utils::saveMap(map, "_jc-Pad", recorder());
    settle();
    EXPECT_NE(contents("saves/_jc-Pad.sol"), "(missing)");

    // Closes the open shared objects so that loading does not simply meet the instance that was
    // just saved.
    SharedObject::closeAll();
    auto loaded = rt::StringMap<Dynamic>::make();
    loaded->set("kept", Dynamic(true));
    Utils::loadMap(loaded, "_jc-Pad", recorder());
    // Loading merges into the given map: a key that was not in the save keeps its value.
    EXPECT_EQ(loaded->get("kept"), Dynamic(true));
    EXPECT_EQ(loaded->get("_joySensitivity"), Dynamic(0.25));
    // The integer keys survive the round trip, as the nested map comes back as an IntMap and not
    // as a map of strings.
    auto back = loaded->get("_joyControlMap").as<rt::IntMap<Dynamic>>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->get(3), Dynamic("fire"));

    // Never saved: the map stays as it was and the callback still hears true.
    auto untouched = rt::StringMap<Dynamic>::make();
    untouched->set("a", Dynamic(1));
    Utils::loadMap(untouched, "_jc-Other", recorder());
    EXPECT_EQ(untouched->count(), 1);
    // One report from the save and one from each load. There is no settle after the loads, so
    // loadMap reports before it returns.
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));

    // A name with a space and an empty name are both refused with an error, not with a false
    // outcome.
    EXPECT_EQ(textError([&] { Utils::saveMap(map, "bad name", rt::Function()); }),
              "Error #2134: Cannot create SharedObject.");
    EXPECT_EQ(textError([&] { Utils::loadMap(map, "", rt::Function()); }), "Error #2134: Cannot create SharedObject.");
}

}  // namespace
