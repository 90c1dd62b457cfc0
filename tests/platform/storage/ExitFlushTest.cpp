#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/storage/StoreFixture.h"

namespace {

using platform::SharedObject;
using rt::Dynamic;

class ExitFlushTest : public StoreFixture {};

struct Ending {
    const char* what;
    bool programFlush;  // the program's own exit flush ran
    bool openedAgain;   // and a store was opened after it
    bool quick;         // the process left by quick_exit, as the release program does
    const char* saved;
};

// The process's exit handler is the net for a program that ends without its own exit flush, whether it leaves by
// exit or by quick_exit; after that flush it must not write what teardown left behind, unless the program went on
// using its stores.
TEST_F(ExitFlushTest, TheExitHandlerSavesOnlyWhatTheProgramDidNotSaveItself) {
    const Ending endings[] = {
        {"no exit flush: the handler saves", false, false, false, "oy4:stepi2g"},
        {"exit flush: teardown's change stays out", true, false, false, "oy4:stepi1g"},
        {"stores used after the exit flush: saved again", true, true, false, "oy4:stepi2g"},
        {"quick exit, no exit flush: the handler saves", false, false, true, "oy4:stepi2g"},
        {"quick exit after the exit flush: teardown's change stays out", true, false, true, "oy4:stepi1g"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        EXPECT_EXIT(
            {
                auto store = SharedObject::getLocal("run");
                store->data->set("step", Dynamic(1));
                if (e.programFlush) SharedObject::flushAllOnExit();
                if (e.openedAgain) SharedObject::getLocal("run");
                store->data->set("step", Dynamic(2));
                if (e.quick) std::quick_exit(0);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(contents("run.sol"), e.saved);
        EXPECT_TRUE(platform::Files::remove(fileOf("run.sol")));
    }
}

}  // namespace
