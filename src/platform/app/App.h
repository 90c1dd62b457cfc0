#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/AppBackend.h"
#include "platform/app/Window.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Frame.h"
#include "platform/system/ApplicationMeta.h"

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
    // With gl, the headless backend presents through the GL presenter (HeadlessBackend::enableGL); where EGL
    // gives no context it carries on without, and shadersAvailable() says so.
    static std::unique_ptr<App> createHeadless(std::int32_t displayWidth = 1920, std::int32_t displayHeight = 1080,
                                               bool gl = false);
    static std::unique_ptr<App> createSdl();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application that exists now, or null. There is at most one at a time.
    static App* current();

    // Text metadata of the application ("company", "file", "name", "version", "localSavePath", …): the one
    // process-wide table, which the storage folder and the local stores read.
    static ApplicationMeta& meta() { return ApplicationMeta::current(); }

    // Opens the window and makes its stage. A second call returns the existing window.
    const std::shared_ptr<Window>& createWindow(const WindowAttributes& attributes);
    const std::shared_ptr<Window>& window() const { return window_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // Runs frames until `exit`; returns its code. The SDL loop paces frames to the stage's frame rate on the
    // system clock; the headless loop moves its clock on by one frame's time per frame instead of waiting.
    // Returning, it flushes every open local store (SharedObject::flushAllOnExit).
    int exec();
    // Ends `exec` after the current frame, flushing every open local store now (a window closed or the program
    // quitting comes through here too).
    void exit(int code = 0);
    // Ends the application before it is destroyed: devices are disconnected, audio is closed and SDL stops
    // (System::exit, which leaves no destructor to do it). Frames do nothing afterwards. The destructor does this.
    void shutdown();
    bool exitRequested() const { return exiting_; }
    int exitCode() const { return code_; }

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
    // The backend, until `shutdown`.
    AppBackend& backend() const { return *backend_; }
    bool headless() const { return !backend_ || backend_->headless(); }

    // The last rendered frame (0 by 0 before the first one).
    const Frame& lastFrame() const { return frame_; }
    std::int64_t frameCount() const { return frames_; }
    // Replaces the display list's renderer (null: back to it).
    void setRenderer(RenderFunction renderer) { render_ = std::move(renderer); }
    // Without rendering, frames skip drawing and presenting (tests of logic that look at no pixel). Frames skip
    // them too while the window is minimized or hidden.
    void setRenderEnabled(bool enabled) { renderEnabled_ = enabled; }

    // Whether frames reach the window through GL, so that post-process passes can run: false headless, before
    // the window opens and where the window got no GL context (the SDL texture presenter).
    bool shadersAvailable() const;
    // Installs the post-process passes for the frames that follow, run on the main thread with the presenter's
    // context current (see gl::GLPresenter::PassChain: the last pass draws into bindBackBuffer()). An empty chain
    // shows the frame as it is. False, and nothing installed, when shaders are unavailable.
    bool setPassChain(Presenter::PassChain chain);
    // GL facts for the engine, which does not call GL itself: the kind of context frames go through ("gles";
    // "none" without GL, headless or before the window opens) and the largest texture side it takes (0 without).
    std::string glContextKind() const;
    int glMaxTextureSize() const;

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
    std::vector<InputEvent> pending_;
    Frame frame_;
    std::unique_ptr<Renderer> renderer_;
    RenderFunction render_;
    bool renderEnabled_ = true;
    bool exiting_ = false;
    int code_ = 0;
    std::int64_t frames_ = 0;
    double nextFrameTime_ = 0;
};

}  // namespace platform
