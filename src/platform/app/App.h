#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppBackend.h"
#include "platform/app/Window.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Frame.h"

namespace platform {

class ManualClock;
class Renderer;
class Stage;

// The application: one window with its stage, and the loop that drives them on the main thread. Each frame:
//   1. run the work other threads posted (MainThreadQueue);
//   2. deliver the input and window events that arrived since the last frame (window state and its
//      notifications, "activate"/"deactivate", "resize", "fullScreen", keyboard, mouse and touch events on the
//      stage, joystick and gamepad events to their devices);
//   3. "enterFrame" (and "exitFrame", "render") on the stage;
//   4. render the stage into the frame and present it.
// Two backends: SDL (a real window on the system clock) and headless (no window; a millisecond clock that
// moves only when told). `Lib::getTimer` reads the application's clock while it exists. Any event can be
// injected with `inject`, in either backend; it is delivered with the next frame's input, as a real one is.
// An error that leaves a listener goes to the stage's uncaught-error event and, unless a listener prevents
// that, out of `frame` and `exec`.
class App {
public:
    // Draws the stage into the frame (premultiplied ARGB32), sizing the frame to the window.
    using RenderFunction = std::function<void(Stage& stage, Frame& frame)>;

    explicit App(std::unique_ptr<AppBackend> backend);
    // The backends by name. `createSdl` throws std::runtime_error when SDL cannot start.
    static std::unique_ptr<App> createHeadless(std::int32_t displayWidth = 1920, std::int32_t displayHeight = 1080);
    static std::unique_ptr<App> createSdl();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application that exists now, or null. There is at most one at a time.
    static App* current();

    // Text metadata of the application ("company", "file", "name", "version", …).
    std::map<std::string, std::string> meta;

    // Opens the window and makes its stage. A second call returns the existing window.
    const std::shared_ptr<Window>& createWindow(const WindowAttributes& attributes);
    const std::shared_ptr<Window>& window() const { return window_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // Runs frames until `exit`; returns its code. The SDL loop paces frames to the stage's frame rate on the
    // system clock; the headless loop moves its clock on by one frame's time per frame instead of waiting.
    int exec();
    // Ends `exec` after the current frame.
    void exit(int code = 0);
    bool exitRequested() const { return exiting; }
    int exitCode() const { return code; }

    // One frame, now, whatever the clock says.
    void frame();
    // Headless: `count` frames, the clock moving one frame's time before each (as `exec` does).
    void runFrames(int count);
    // Milliseconds between frames at the current frame rate.
    double frameInterval() const;

    void inject(const InputEvent& event);

    const Clock& clock() const { return *clock_; }
    // The headless clock (null with a real window), for tests to advance by hand.
    ManualClock* manualClock() const;
    AppBackend& backend() const { return *backend_; }
    bool headless() const { return backend_->headless(); }

    // The last rendered frame (0 by 0 before the first one).
    const Frame& lastFrame() const { return frame_; }
    std::int64_t frameCount() const { return frames; }
    // Replaces the display list's renderer (null: back to it).
    void setRenderer(RenderFunction renderer) { render = std::move(renderer); }
    // Without rendering, frames skip drawing and presenting (tests of logic that look at no pixel).
    void setRenderEnabled(bool enabled) { renderEnabled = enabled; }

private:
    void deliver(const InputEvent& event);
    void deliverWindowEvent(const InputEvent& event);
    void renderAndPresent();
    // Runs work that is not a stage listener (window and device notifications, posted tasks) so that an error
    // leaving it takes the stage's uncaught-error path.
    void guarded(const std::function<void()>& work);

    std::unique_ptr<AppBackend> backend_;
    std::shared_ptr<Clock> clock_;
    std::shared_ptr<Window> window_;
    std::shared_ptr<Stage> stage_;
    std::vector<InputEvent> pending;
    Frame frame_;
    std::unique_ptr<Renderer> renderer;
    RenderFunction render;
    bool renderEnabled = true;
    bool exiting = false;
    int code = 0;
    std::int64_t frames = 0;
    double nextFrameTime = 0;
};

}  // namespace platform
