#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/Lib.h"
#include "platform/app/System.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/net/URLOpener.h"
#include "platform/storage/StoreFixture.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

namespace platform {
namespace {

using rt::Dynamic;

std::unique_ptr<App> openApp() {
    auto app = App::createHeadless();
    WindowAttributes attributes;
    attributes.width = 80;
    attributes.height = 130;
    app->createWindow(attributes);
    app->setRenderEnabled(false);
    return app;
}

class AppExitTest : public StoreFixture {};

// The program sets its metadata once, on the application; the storage folder is named from it.
TEST_F(AppExitTest, ExitAndTheEndOfTheLoopFlushEveryOpenStore) {
    auto app = openApp();
    App::meta().set("file", "Exit Test");
    EXPECT_EQ(ApplicationMeta::current().get("file"), "Exit Test");
    const std::string file = temp.path() + "/Tindral/Exit Test/progress.sol";
    auto store = SharedObject::getLocal("progress");

    std::vector<std::string> seen;
    app->stage()->addEventListener(Event::ENTER_FRAME, rt::Function::fromLambda([&](std::shared_ptr<Event>) {
                                       if (app->frameCount() < 2) return;
                                       store->data->set("level", Dynamic(2));
                                       app->exit(4);
                                       seen.push_back(Files::readText(file).value_or("(missing)"));
                                       // Still this frame, after the exit was asked for: the end of the loop must save
                                       // this too.
                                       store->data->set("level", Dynamic(3));
                                   }));
    EXPECT_EQ(app->exec(), 4);
    EXPECT_EQ(seen, std::vector<std::string>{"oy5:leveli2g"});
    EXPECT_EQ(Files::readText(file).value_or("(missing)"), "oy5:leveli3g");
}

// System::exit ends the process from inside the loop: no destructor runs, so it must save and shut down itself.
TEST_F(AppExitTest, SystemExitSavesShutsTheApplicationDownAndEndsWithTheCode) {
    EXPECT_EXIT(
        {
            auto app = openApp();
            Lib::current()->addEventListener(
                Event::REMOVED_FROM_STAGE,
                rt::Function::fromLambda([](std::shared_ptr<Event>) { std::fputs("left the stage\n", stderr); }));
            SharedObject::getLocal("mySave")->data->set("best", Dynamic(7));
            System::exit(3);
        },
        ::testing::ExitedWithCode(3), "left the stage");
    EXPECT_EQ(contents("mySave.sol"), "oy4:besti7g");
}

// An error no listener handles leaves exec: what the game stored must be saved on that way out too.
TEST_F(AppExitTest, AnUncaughtErrorLeavingTheLoopStillFlushesTheStores) {
    auto app = openApp();
    auto store = SharedObject::getLocal("crash");
    app->stage()->addEventListener(Event::ENTER_FRAME, rt::Function::fromLambda([&](std::shared_ptr<Event>) {
                                       store->data->set("hp", Dynamic(5));
                                       throw rt::TextError("boom");
                                   }));
    EXPECT_THROW(app->exec(), rt::TextError);
    EXPECT_EQ(contents("crash.sol"), "oy2:hpi5g");
}

// The broadcast lists outlive the root clip: children listening for frames under it leave them from their
// destructors at exit, after every other static is gone. Under the sanitizers a use after free fails the exit.
TEST(AppExitOrder, TheProcessEndsCleanlyWithListeningChildrenUnderTheRoot) {
    EXPECT_EXIT(
        {
            auto root = Lib::current();
            for (const char* type : {Event::ENTER_FRAME, Event::EXIT_FRAME, Event::ACTIVATE}) {
                auto child = std::make_shared<Sprite>();
                child->addEventListener(type, rt::Function::fromLambda([](std::shared_ptr<Event>) {}));
                root->addChild(child);
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SystemTest, TimerAndBrowserGoThroughTheOneImplementation) {
    auto app = App::createHeadless();
    app->manualClock()->set(1234);
    EXPECT_EQ(System::getTimer(), 1234);
    EXPECT_EQ(System::getTimer(), Lib::getTimer());

    std::vector<std::string> opened;
    URLOpener::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Lib::getURL(URLRequest("https://example.org/vigil")));
    EXPECT_FALSE(Lib::getURL(URLRequest("file:///etc/passwd")));
    URLOpener::setOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/vigil"});
}

}  // namespace
}  // namespace platform
