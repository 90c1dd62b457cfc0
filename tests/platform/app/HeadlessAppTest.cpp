/*
 * Drives the application without a real window and checks what reaches the stage, the window's
 * signals, the joysticks, the timer and the drawn frame. Most tests build a fixture that opens a
 * 320x520 window on a 1920x1080 display, attach listeners that write to a log, inject input or
 * call the window, and then run frames by hand. Injected input waits for the next frame, so a log
 * is compared only after frame(), runFrames() or exec(). Time comes from a clock that the test or
 * the loop moves, which makes the expected times exact. The root clip, the joystick list and the
 * current application are shared by the whole process, so tests must leave them as they found
 * them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/FullScreenEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/input/Joystick.h"
#include "platform/input/Keyboard.h"
#include "platform/media/Mixer.h"
#include "platform/system/MainThreadQueue.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

namespace platform {
namespace {

using Kind = InputEvent::Kind;
using Log = std::vector<std::string>;

// Handlers usually capture a test's locals by reference, so they must not be called once those
// locals are gone.
rt::Function on(std::function<void(std::shared_ptr<Event>)> f) {
    return rt::Function::fromLambda(std::move(f));
}

// The application is declared first and so is destroyed last, after the fixture has let go of the
// stage and the log.
struct HeadlessApp {
    // The display is larger than the window in both directions, so full-screen and maximized sizes
    // cannot be mistaken for the windowed one.
    std::unique_ptr<App> app = App::createHeadless(1920, 1080);
    std::shared_ptr<Stage> stage;
    Log log;

    explicit HeadlessApp(double frameRate = 65) {
        WindowAttributes attributes;
        attributes.width = 320;
        attributes.height = 520;
        attributes.frameRate = frameRate;
        app->createWindow(attributes);
        // The stage is fetched only after createWindow, and the fixture shares its ownership.
        stage = app->stage();
    }
    // Records the events of these types on the stage as "type" plus what matters of each.
    void record(std::initializer_list<const char*> types) {
        // The listeners capture this, so the fixture must stay at one address while they are
        // attached.
        for (const char* type : types) {
            stage->addEventListener(
                type, on([this](std::shared_ptr<Event> e) {
                    // Each cast adds its part only when the event is of that class; an activate
                    // event, for example, stays as the bare type.
                    std::string line = e->type;
                    if (auto k = std::dynamic_pointer_cast<KeyboardEvent>(e)) line += " " + std::to_string(k->keyCode);
                    // Coordinates are cut to whole numbers, and the delta is written only when it
                    // is not zero, so a plain click at 11,21 gives "click 11,21".
                    if (auto m = std::dynamic_pointer_cast<MouseEvent>(e))
                        line += " " + std::to_string(int(m->stageX)) + "," + std::to_string(int(m->stageY)) +
                                (m->delta ? " delta " + std::to_string(m->delta) : "");
                    if (auto t = std::dynamic_pointer_cast<TouchEvent>(e))
                        line += " #" + std::to_string(t->touchPointID) + " " + std::to_string(int(t->stageX)) + "," +
                                std::to_string(int(t->stageY));
                    if (auto f = std::dynamic_pointer_cast<FullScreenEvent>(e)) line += f->fullScreen ? " on" : " off";
                    // The size is read from the stage while the event is being handled, which also
                    // shows that the stage has its new size before listeners hear of it.
                    if (e->type == Event::RESIZE)
                        line += " " + std::to_string(stage->stageWidth()) + "x" + std::to_string(stage->stageHeight());
                    log.push_back(line);
                }));
        }
    }
};

TEST(HeadlessApp, FramesAndEnterFrameFollowTheHandAdvancedClock) {
    HeadlessApp t;
    std::vector<int> times;
    t.stage->addEventListener(Event::ENTER_FRAME,
                              on([&](std::shared_ptr<Event>) { times.push_back(Lib::getTimer()); }));
    ASSERT_NE(t.app->manualClock(), nullptr);
    EXPECT_EQ(Lib::getTimer(), 0);

    t.app->frame();  // a frame runs whenever asked; time stands still
    t.app->manualClock()->advance(7);
    t.app->frame();
    t.app->manualClock()->advance(10);
    // The clock stands at 17, so a set to 3 has no effect and the next frame still sees 17.
    t.app->manualClock()->set(3);  // never backwards
    t.app->frame();
    EXPECT_EQ(times, (std::vector<int>{0, 7, 17}));

    // runFrames moves the clock one frame's time (1000 / 65 ms) on before each frame, without drifting.
    times.clear();
    // A frame lasts about 15.38 ms and the sum is cut to whole milliseconds: 15, 30, 46. Adding a
    // rounded 15 each time would give 45 for the third frame and 975 instead of 1000 for the last.
    t.app->runFrames(65);
    ASSERT_EQ(times.size(), 65u);
    EXPECT_EQ(times[0], 17 + 15);
    EXPECT_EQ(times[1], 17 + 30);
    EXPECT_EQ(times[2], 17 + 46);
    EXPECT_EQ(times.back(), 17 + 1000);
    // Three frames run by hand and 65 by runFrames.
    EXPECT_EQ(t.app->frameCount(), 68);
}

TEST(HeadlessApp, ExecRunsUntilExitAndReturnsItsCode) {
    HeadlessApp t(50);
    int frames = 0;
    t.stage->addEventListener(Event::ENTER_FRAME, on([&](std::shared_ptr<Event>) {
                                  // The loop stops after the frame that asks for the exit and does
                                  // not wait again, which is why the clock ends at 9 * 20 = 180
                                  // and not at 200.
                                  if (++frames == 10) t.app->exit(3);
                              }));
    EXPECT_EQ(t.app->exec(), 3);
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(Lib::getTimer(), 180);  // nine waits of 20 ms between ten frames
}

TEST(HeadlessApp, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    HeadlessApp t;
    Log order;
    t.stage->addEventListener(Event::ENTER_FRAME, on([&](std::shared_ptr<Event>) { order.push_back("enterFrame"); }));
    std::thread worker([&] { MainThreadQueue::post([&] { order.push_back("posted"); }); });
    // The join makes sure the task is queued before the frame starts and that no other thread
    // touches the log. The empty log then shows that posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty());
    t.app->frame();
    EXPECT_EQ(order, (Log{"posted", "enterFrame"}));
}

TEST(HeadlessApp, APostedTaskThatFailsIsReportedAndTheTasksAfterItRunNextFrame) {
    HeadlessApp t;
    Log order;
    t.stage->uncaughtErrorEvents()->addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                     on([&](std::shared_ptr<Event> e) {
                                                         order.push_back("reported");
                                                         // Without this the error would leave frame() and end
                                                         // the test.
                                                         e->preventDefault();
                                                     }));
    MainThreadQueue::post([&] { order.push_back("first"); });
    MainThreadQueue::post([] { throw rt::TextError("failed"); });
    MainThreadQueue::post([&] { order.push_back("third"); });
    // The failing task ends the queue's turn for this frame. It is not tried again, and the task
    // behind it keeps its place for the next frame.
    t.app->frame();
    EXPECT_EQ(order, (Log{"first", "reported"}));
    t.app->frame();
    EXPECT_EQ(order, (Log{"first", "reported", "third"}));
}

TEST(HeadlessApp, InjectedInputReachesTheStageWithTheNextFrame) {
    HeadlessApp t;
    t.record({KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
              MouseEvent::CLICK, MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP,
              MouseEvent::MIDDLE_MOUSE_DOWN, MouseEvent::MOUSE_WHEEL, TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE,
              TouchEvent::TOUCH_END});
    // This frame takes in the window's own start-up events, so the next one handles only what is
    // injected below.
    t.app->frame();
    t.app->inject(InputEvent::keyDown(Keyboard::LEFT));
    t.app->inject(InputEvent::keyDown(Keyboard::LEFT, true));  // auto-repeat: another key-down
    t.app->inject(InputEvent::keyUp(Keyboard::LEFT));
    t.app->inject(InputEvent::mouseDown(10, 20));
    // The release is one pixel away from the press but still makes a click, reported where the
    // button was released. The right button's press and release below add no click to the log.
    t.app->inject(InputEvent::mouseUp(11, 21));
    t.app->inject(InputEvent::mouseDown(5, 6, InputEvent::RIGHT));
    t.app->inject(InputEvent::mouseUp(5, 6, InputEvent::RIGHT));
    t.app->inject(InputEvent::mouseDown(7, 8, InputEvent::MIDDLE));
    // The delta comes first, then the position; this is the last mouse event, so it decides where
    // the pointer ends.
    t.app->inject(InputEvent::mouseWheel(-3, 1, 2));
    // The number 4 identifies the touch through all three phases. Touches leave the mouse pointer
    // alone: it is still at 1,2 after they end at 110,210.
    t.app->inject(InputEvent::touch(Kind::TouchBegin, 4, 100, 200));
    t.app->inject(InputEvent::touch(Kind::TouchMove, 4, 110, 210));
    t.app->inject(InputEvent::touch(Kind::TouchEnd, 4, 110, 210));
    EXPECT_TRUE(t.log.empty());
    t.app->frame();
    EXPECT_EQ(t.log, (Log{"keyDown 37", "keyDown 37", "keyUp 37", "mouseDown 10,20", "mouseUp 11,21", "click 11,21",
                          "rightMouseDown 5,6", "rightMouseUp 5,6", "middleMouseDown 7,8", "mouseWheel 1,2 delta -3",
                          "touchBegin #4 100,200", "touchMove #4 110,210", "touchEnd #4 110,210"}));
    EXPECT_EQ(t.stage->pointerX(), 1);  // the mouse stays where its last event put it
    EXPECT_EQ(t.stage->pointerY(), 2);
}

TEST(HeadlessApp, WindowOperationsComeBackAsStageEvents) {
    HeadlessApp t;
    t.record({Event::ACTIVATE, Event::DEACTIVATE, Event::RESIZE, FullScreenEvent::FULL_SCREEN});
    auto& window = t.app->window();
    // The window's signals get a log of their own, because they and the stage events are different
    // lists: a minimize is "minimize" here but "deactivate" on the stage.
    Log windowLog;
    window->onMinimize.add([&] { windowLog.push_back("minimize"); });
    window->onRestore.add([&] { windowLog.push_back("restore"); });
    window->onMaximize.add([&] { windowLog.push_back("maximize"); });
    window->onFullscreen.add([&] { windowLog.push_back("fullscreen"); });
    window->onResize.add([&](int w, int h) { windowLog.push_back(std::to_string(w) + "x" + std::to_string(h)); });

    t.app->frame();  // the new window has the focus
    EXPECT_EQ(t.log, Log{"activate"});
    EXPECT_TRUE(window->focused());
    // These report the display's size even while the window is 320x520.
    EXPECT_EQ(t.stage->fullScreenWidth(), 1920u);
    EXPECT_EQ(t.stage->fullScreenHeight(), 1080u);

    // The game asks the stage for full screen; the window reports the switch at once and the size next frame.
    t.log.clear();
    t.stage->setDisplayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(t.stage->stageWidth(), 320);
    t.app->frame();
    EXPECT_EQ(t.log, (Log{"fullScreen on", "resize 1920x1080"}));
    EXPECT_EQ(t.stage->displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);

    t.log.clear();
    // The window goes back to the size it had before full screen. No window signal marks the way
    // out: onFullscreen fires on entering only, so the window log shows just the new size.
    window->setFullscreen(false);
    t.app->frame();
    EXPECT_EQ(t.log, (Log{"fullScreen off", "resize 320x520"}));
    EXPECT_EQ(t.stage->displayState(), StageDisplayState::NORMAL);

    // A resize while in full screen is kept for the return to the window.
    t.log.clear();
    // Full screen has been left above, so this size applies with the next frame. It is also the
    // size that leaving the maximized state returns to.
    window->resize(400, 600);
    t.app->frame();
    // Minimizing and restoring change the focus but not the size, so the stage hears deactivate
    // and activate with no resize between them.
    window->setMinimized(true);
    EXPECT_TRUE(window->minimized());
    t.app->frame();
    window->setMinimized(false);
    t.app->frame();
    window->setMaximized(true);
    t.app->frame();
    // Leaving the maximized state fires onRestore, the same signal as coming back from minimized,
    // and then the resize to 400x600.
    window->setMaximized(false);
    t.app->frame();
    window->resize(400, 600);  // no change: no event
    t.app->frame();
    EXPECT_EQ(t.log, (Log{"resize 400x600", "deactivate", "activate", "resize 1920x1080", "resize 400x600"}));
    EXPECT_EQ(windowLog, (Log{"fullscreen", "1920x1080", "320x520", "400x600", "minimize", "restore", "maximize",
                              "1920x1080", "restore", "400x600"}));
    EXPECT_FALSE(window->maximized());
    EXPECT_FALSE(window->minimized());
}

TEST(HeadlessApp, MaximizedWindowKeepsTheDisplaySizeThroughFullScreen) {
    HeadlessApp t;
    auto& window = t.app->window();
    Log sizes;
    window->onResize.add([&](int w, int h) { sizes.push_back(std::to_string(w) + "x" + std::to_string(h)); });
    window->setMaximized(true);
    // Maximized and full screen have the same size here, so the three calls before the frame add
    // up to one resize. Leaving full screen must return to the maximized size, not to 320x520.
    window->setFullscreen(true);
    window->setFullscreen(false);
    t.app->frame();
    EXPECT_EQ(sizes, Log{"1920x1080"});
    EXPECT_EQ(window->width(), 1920);
    // The windowed size has survived both states and comes back only now.
    window->setMaximized(false);
    t.app->frame();
    EXPECT_EQ(sizes, (Log{"1920x1080", "320x520"}));
}

TEST(HeadlessApp, ClosingTheWindowEndsTheLoop) {
    HeadlessApp t;
    bool closed = false;
    t.app->window()->onClose.add([&] { closed = true; });
    t.stage->addEventListener(Event::ENTER_FRAME, on([&](std::shared_ptr<Event>) {
                                  // A handler sees the number of frames already finished, so 2 is
                                  // seen during the third frame and the close arrives in the
                                  // fourth. The test for equality asks for it once.
                                  if (t.app->frameCount() == 2) t.app->window()->close();
                              }));
    EXPECT_EQ(t.app->exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(t.app->frameCount(), 4);  // the close is delivered with the frame after it was asked for
}

TEST(HeadlessApp, AnErrorLeavingAHandlerGoesToTheUncaughtErrorEventFirst) {
    HeadlessApp t;
    Log errors;
    // The listener reads this flag by reference, so changing it later switches the same listener
    // from handling errors to letting them through.
    bool prevent = true;
    t.stage->uncaughtErrorEvents()->addEventListener(
        UncaughtErrorEvent::UNCAUGHT_ERROR, on([&](std::shared_ptr<Event> e) {
            errors.push_back(std::dynamic_pointer_cast<UncaughtErrorEvent>(e)->error.toString());
            if (prevent) e->preventDefault();
        }));
    t.stage->addEventListener(Event::ENTER_FRAME, on([](std::shared_ptr<Event>) { throw rt::TextError("boom"); }));
    t.app->window()->onResize.add([](int, int) { throw rt::TextError("resize failed"); });
    // The resize is delivered before the frame's enterFrame event, which puts its error first in
    // the list. The stage still takes the new width although the handler threw.
    t.app->window()->resize(100, 100);
    t.app->frame();  // both errors are reported and the frame goes on
    EXPECT_EQ(errors, (Log{"resize failed", "boom"}));
    EXPECT_EQ(t.stage->stageWidth(), 100);

    prevent = false;  // not prevented: the error ends the frame and leaves the loop
    // The enterFrame handler still throws each frame, and the error leaves exec with its own type.
    EXPECT_THROW(t.app->exec(), rt::TextError);
}

TEST(HeadlessApp, JoysticksInjectedLikeRealOnes) {
    HeadlessApp t;
    Log log;
    // The connect signal belongs to the class, not to the application, so the id is kept to remove
    // this listener before the log it captures is gone.
    auto id = Joystick::onConnect.add([&](std::shared_ptr<Joystick> j) {
        log.push_back("connect " + j->name() + " " + std::to_string(j->numAxes()));
        j->onAxisMove.add(
            [&](int axis, double v) { log.push_back("axis " + std::to_string(axis) + " " + std::to_string(v)); });
        j->onHatMove.add(
            [&](int, JoystickHatPosition p) { log.push_back(p.down() && p.right() ? "hat down-right" : "hat"); });
        j->onDisconnect.add([&] { log.push_back("disconnect"); });
    });
    // The connection is injected first, so the axis and hat listeners are attached by the time
    // their events are handled in the same frame.
    t.app->inject(InputEvent::joystickConnect(0, "Pad", 2, 8, 1));
    t.app->inject(InputEvent::deviceEvent(Kind::JoystickAxis, 0, 1, -0.5));
    t.app->inject(InputEvent::joystickHat(0, 0, JoystickHatPosition::DOWN | JoystickHatPosition::RIGHT));
    // An event for an unknown device is dropped without an error, and nothing appears in the log
    // for it.
    t.app->inject(InputEvent::deviceEvent(Kind::JoystickAxis, 5, 1, -0.5));  // no such device
    t.app->frame();
    EXPECT_EQ(log, (Log{"connect Pad 2", "axis 1 -0.500000", "hat down-right"}));
    EXPECT_EQ(Joystick::devices().size(), 1u);
    // The application is ended by hand because the log was declared after the fixture and would be
    // destroyed before it, while the disconnect handler still writes to it.
    t.app.reset();  // devices leave with the application
    EXPECT_EQ(log.back(), "disconnect");
    EXPECT_TRUE(Joystick::devices().empty());
    Joystick::onConnect.remove(id);
}

TEST(HeadlessApp, RendersTheStageAtTheWindowSize) {
    HeadlessApp t;
    // The color carries no alpha; the drawn pixels come out opaque, as 0xFF336699.
    t.stage->setColor(0x336699);
    t.app->frame();
    const Frame& frame = t.app->lastFrame();
    ASSERT_EQ(frame.width(), 320);
    ASSERT_EQ(frame.height(), 520);
    EXPECT_EQ(frame.pixel(0, 0), 0xFF336699u);
    // The last pixel, at width - 1 and height - 1, shows that the color fills the frame to its far
    // corner.
    EXPECT_EQ(frame.pixel(319, 519), 0xFF336699u);
    EXPECT_EQ(static_cast<HeadlessBackend&>(t.app->backend()).presentCount(), 1);

    // With rendering off the frame still runs, but nothing more is presented, so the count stays
    // at 1.
    t.app->setRenderEnabled(false);
    t.app->frame();
    EXPECT_EQ(static_cast<HeadlessBackend&>(t.app->backend()).presentCount(), 1);
}

TEST(HeadlessApp, NothingIsDrawnWhileTheWindowIsMinimizedOrHidden) {
    HeadlessApp t;
    auto& backend = static_cast<HeadlessBackend&>(t.app->backend());
    // Each pair holds the event that takes the window away and the one that brings it back.
    const Kind away[][2] = {{Kind::WindowMinimize, Kind::WindowRestore}, {Kind::WindowHide, Kind::WindowShow}};
    for (const auto& [leave, back] : away) {
        // The count is taken anew for each pair, since the pair before has already added one. Each
        // pair runs two undrawn frames and one drawn, six in all.
        std::int64_t before = backend.presentCount();
        t.app->inject(InputEvent::window(leave));
        t.app->frame();
        t.app->frame();
        EXPECT_EQ(backend.presentCount(), before);
        t.app->inject(InputEvent::window(back));
        t.app->frame();
        EXPECT_EQ(backend.presentCount(), before + 1);
    }
    EXPECT_EQ(t.app->frameCount(), 6);  // the frames themselves go on
}

TEST(HeadlessApp, WithoutGLTheApplicationReportsNoContext) {
    HeadlessApp t;
    EXPECT_FALSE(t.app->shadersAvailable());
    EXPECT_EQ(t.app->glContextKind(), "none");
    EXPECT_EQ(t.app->glMaxTextureSize(), 0);
}

TEST(HeadlessApp, TheRootClipJoinsTheStageWithTheWindowAndLeavesWithTheApplication) {
    // The root exists before any application and is the same object on each call.
    auto root = Lib::current();
    EXPECT_EQ(Lib::current(), root);
    EXPECT_EQ(root->stage(), nullptr);
    Log log;
    auto child = std::make_shared<Sprite>();
    child->addEventListener(Event::ADDED_TO_STAGE, on([&](std::shared_ptr<Event>) { log.push_back("added"); }));
    // The child joins while the root has no stage, so its event must come later, when the window's
    // creation puts the whole tree on the stage.
    root->addChild(child);
    {
        HeadlessApp t;
        EXPECT_EQ(root->stage(), t.stage.get());
        EXPECT_EQ(t.stage->getChildIndex(root), 0);
        EXPECT_EQ(log, Log{"added"});
    }
    EXPECT_EQ(root->parent(), nullptr);
    // The root outlives this test, so the child, whose listener refers to the local log, must not
    // stay under it.
    root->removeChildren();
}

TEST(HeadlessApp, OneApplicationAtATimeAndTheTimerFallsBackToTheProcessClock) {
    {
        HeadlessApp t;
        EXPECT_EQ(App::current(), t.app.get());
        // The refused second application leaves the first one current and its clock in use.
        EXPECT_THROW(App::createHeadless(), std::logic_error);
        t.app->manualClock()->advance(123456);
        EXPECT_EQ(Lib::getTimer(), 123456);
    }
    EXPECT_EQ(App::current(), nullptr);
    // The limit lies below the 123456 set above, so a time left over from the closed application
    // would fail.
    EXPECT_LT(Lib::getTimer(), 100000);  // this process has not run for minutes
}

// Without a window there is no one to hear the game: its sounds keep their timing on SDL's device that plays
// nowhere, so a run on a machine without a sound card opens none and prints no errors about it.
TEST(HeadlessApp, SoundsGoToADeviceThatPlaysNowhere) {
    // An optional keeps "not set" apart from "set to nothing". The text is copied because the
    // pointer from getenv may not survive the unsetenv below.
    std::optional<std::string> saved;
    if (const char* env = std::getenv("SDL_AUDIODRIVER")) saved = env;
    ::unsetenv("SDL_AUDIODRIVER");
    {
        // With the variable cleared, the choice of driver must come from the application and not
        // from the environment of the test run.
        auto app = App::createHeadless();
        auto mixer = Mixer::createOutput();
        EXPECT_EQ(mixer->mode(), Mixer::Mode::Device) << mixer->deviceError();
        // SDL returns null when no audio driver is running, so an empty text stands in for the
        // comparison.
        const char* driver = SDL_GetCurrentAudioDriver();
        EXPECT_STREQ(driver ? driver : "", "dummy");
        mixer->shutdown();
    }
    if (saved) ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
}

}  // namespace
}  // namespace platform
