#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Clock.h"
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
    void TearDown() override {
        release = true;
        StoreFixture::TearDown();
    }
    SharedObject::FlushDone recorder() {
        return [this](Status status, const std::string& error) { outcomes.push_back({status, error}); };
    }
    // The next write stops before its rename, its temporary file complete, until release.
    void holdNextWrite() {
        platform::Files::setBeforeRenameHook([this](const std::string& temp) {
            if (holding.exchange(true)) return;
            heldTemp = temp;
            while (!release) std::this_thread::yield();
        });
    }
    void awaitHeld() {
        while (!holding) std::this_thread::yield();
    }
    std::vector<Outcome> outcomes;
    std::atomic<bool> holding{false}, release{false};
    std::string heldTemp;
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// While the first write is held at its rename, two more saves of the store come: the second is never written,
// the third is, and every caller hears of the write that carried its bytes once it has ended.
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
    platform::MainThreadQueue::settle();
    EXPECT_EQ(renames, 2);
    EXPECT_EQ(contents("mySave.sol"), "oy4:stepi3g");
    EXPECT_EQ(outcomes, (std::vector<Outcome>(3, {Status::FLUSHED, ""})));
}

// A write that fails reaches its caller as PENDING with the reason, and the old save stays; a store with nothing
// to write and nothing to clear reports success without a file.
TEST_F(BackgroundFlushTest, OutcomesComeOnceWritten) {
    auto store = SharedObject::getLocal("mySave");
    store->flushInBackground(recorder());
    store->data->set("best", Dynamic(1200));
    store->flushInBackground(recorder());
    platform::MainThreadQueue::settle();
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");

    platform::Files::setBeforeRenameHook([](const std::string&) { throw std::runtime_error("disk full"); });
    store->data->set("best", Dynamic(1300));
    store->flushInBackground(recorder());
    platform::MainThreadQueue::settle();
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

    // Without waiting for the write, which is stuck on the disk; its temporary file is left alone.
    SharedObject::closeAll();
    holdNextWrite();
    platform::SaveWriter::instance().submit(SharedObject::filePath("mySave", "", true).value(), "oy4:besti8g");
    awaitHeld();
    EXPECT_EQ(SharedObject::getLocal("mySave")->data->get("best"), Dynamic(8));
    EXPECT_TRUE(platform::Files::exists(heldTemp));
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti7g");
    release = true;
    platform::SaveWriter::instance().waitAll();
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti8g");
}

// While a save's write is stuck on the disk the frame goes on: its drain, a whole reload's drop of outcomes and
// the opening of other stores return at once. The outcomes then come in the order the saves were asked for, the
// one that needed no write behind the one that did.
TEST_F(BackgroundFlushTest, NoFrameWaitsForTheDisk) {
    holdNextWrite();
    // Should anything wait for the held write, it is let go after a while rather than hanging the test.
    std::thread watchdog([this] {
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        release = true;
    });
    auto store = SharedObject::getLocal("mySave");
    store->data->set("best", Dynamic(1200));
    store->flushInBackground(recorder());
    awaitHeld();
    SharedObject::getLocal("empty")->flushInBackground(recorder());
    const double waited = secondsOf([] {
        platform::MainThreadQueue::drain();
        SharedObject::getLocal("other");
    });
    EXPECT_LT(waited, 1.0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(release);
    release = true;
    watchdog.join();
    platform::MainThreadQueue::settle();
    EXPECT_EQ(outcomes, (std::vector<Outcome>(2, {Status::FLUSHED, ""})));
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti1200g");

    holding = release = false;
    holdNextWrite();
    store->flushInBackground(recorder());
    awaitHeld();
    EXPECT_LT(secondsOf([] { SharedObject::dropPendingOutcomes(); }), 1.0);
    release = true;
    platform::MainThreadQueue::settle();
    EXPECT_EQ(outcomes.size(), 2u) << "a dropped outcome is not delivered";
}

// A manual clock (the headless run) moves on only once the save under way has ended, so its outcome comes with
// the very next frame on every run.
TEST_F(BackgroundFlushTest, AManualClockWaitsForTheSaveUnderWay) {
    holdNextWrite();
    auto store = SharedObject::getLocal("mySave");
    store->data->set("best", Dynamic(1200));
    store->flushInBackground(recorder());
    awaitHeld();
    std::thread releaser([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release = true;
    });
    platform::ManualClock clock;
    clock.advance(16);
    EXPECT_TRUE(release);
    releaser.join();
    platform::MainThreadQueue::drain();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{Status::FLUSHED, ""}}));
    EXPECT_EQ(clock.milliseconds(), 16);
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
