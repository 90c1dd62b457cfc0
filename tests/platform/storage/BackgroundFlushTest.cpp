#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/SaveWriter.h"
#include "platform/storage/StoreFixture.h"
#include "platform/system/MainThreadQueue.h"

namespace {

using platform::SharedObject;
using Status = platform::SharedObject::FlushStatus;
using rt::Dynamic;

struct Outcome {
    Status status;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

class BackgroundFlushTest : public StoreFixture {
protected:
    SharedObject::FlushDone recorder() {
        return [this](Status status, const std::string& error) { outcomes.push_back({status, error}); };
    }
    std::vector<Outcome> outcomes;
};

// While the first write is held at its rename, two more saves of the store come: the second is never written,
// the third is, and every caller hears of the write that carried its bytes, with the next frame's work.
TEST_F(BackgroundFlushTest, ANewerSaveSupersedesOneStillWaiting) {
    std::atomic<bool> holding{false}, release{false};
    std::atomic<int> renames{0};
    platform::Files::setBeforeRenameHook([&](const std::string&) {
        if (renames++ > 0) return;
        holding = true;
        while (!release) std::this_thread::yield();
    });
    auto store = SharedObject::getLocal("mySave");
    store->data->set("step", Dynamic(1));
    store->flushInBackground(recorder());
    while (!holding) std::this_thread::yield();
    store->data->set("step", Dynamic(2));
    store->flushInBackground(recorder());
    store->data->set("step", Dynamic(3));
    store->flushInBackground(recorder());
    EXPECT_TRUE(outcomes.empty());
    release = true;
    platform::MainThreadQueue::drain();
    EXPECT_EQ(renames, 2);
    EXPECT_EQ(contents("mySave.sol"), "oy4:stepi3g");
    EXPECT_EQ(outcomes, (std::vector<Outcome>(3, {Status::FLUSHED, ""})));
}

// A write that fails reaches its caller as PENDING with the reason, and the old save stays; a store with nothing
// to write and nothing to clear reports success without a file.
TEST_F(BackgroundFlushTest, OutcomesComeWithTheNextFrame) {
    auto store = SharedObject::getLocal("mySave");
    store->flushInBackground(recorder());
    store->data->set("best", Dynamic(1200));
    store->flushInBackground(recorder());
    platform::MainThreadQueue::drain();
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");

    platform::Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk full"); });
    store->data->set("best", Dynamic(1300));
    store->flushInBackground(recorder());
    platform::MainThreadQueue::drain();
    platform::Files::setBeforeRenameHook(nullptr);
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");
    EXPECT_EQ(store->flushError(), "disk full");
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{{Status::FLUSHED, ""}, {Status::FLUSHED, ""}, {Status::PENDING, "disk full"}}));

    // What the format cannot hold is refused at once, before anything is queued.
    store->data->set("cb", Dynamic(rt::Function::fromLambda([] {})));
    EXPECT_THROW(store->flushInBackground(recorder()), rt::TextError);
    EXPECT_TRUE(platform::MainThreadQueue::empty());
}

// Whoever reads the file again (opening the store after closeAll, a flush, or a write asked of the writer
// directly) sees the last write asked for, not what the disk held before it.
TEST_F(BackgroundFlushTest, AReadAfterAWriteSeesIt) {
    auto store = SharedObject::getLocal("mySave");
    store->data->set("best", Dynamic(5));
    store->flushInBackground(recorder());
    SharedObject::closeAll();
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("best"), Dynamic(5));

    SharedObject::closeAll();
    platform::SaveWriter::instance().submit(SharedObject::filePath("mySave", "", true).value(), "oy4:besti7g");
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("best"), Dynamic(7));
    platform::MainThreadQueue::drain();
}

// The program's end waits for a write still on its way, even after its own exit flush has run.
TEST_F(BackgroundFlushTest, TheExitWaitsForTheLastWrite) {
    EXPECT_EXIT(
        {
            auto store = SharedObject::getLocal("run");
            SharedObject::flushAllOnExit();
            store->data->set("step", Dynamic(4));
            store->flushInBackground(nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(contents("run.sol"), "oy4:stepi4g");
}

}  // namespace
