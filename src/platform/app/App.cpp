/*
 * Runs the application: it owns the backend, window, stage and renderer and takes them through one
 * frame after another. Input from the backend and from inject gathers in pending_; frame runs
 * queued main-thread work, delivers that input to the stage, window or devices, lets the stage
 * advance, then draws and presents. exec repeats this until exit sets a flag, and runFrames does
 * it a given number of times. createWindow makes the stage, so stage input before it is dropped.
 * After shutdown backend_ is null and frames do nothing.
 */
#include "platform/app/App.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/app/HeadlessBackend.h"
#include "platform/app/Lib.h"
#include "platform/app/SdlBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Joystick.h"
#include "platform/media/Mixer.h"
#include "platform/render/Renderer.h"
#include "platform/storage/SharedObject.h"
#include "platform/system/MainThreadQueue.h"

namespace platform {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, which is what the
// one-application check relies on.
App* currentApp = nullptr;

using Kind = InputEvent::Kind;

KeyModifiers modifiersOf(const InputEvent& e) {
    KeyModifiers mods;
    mods.shift = e.shiftKey;
    mods.ctrl = e.ctrlKey;
    mods.alt = e.altKey;
    mods.command = e.commandKey;
    return mods;
}

MouseButton buttonOf(const InputEvent& e) {
    switch (e.button) {
        case InputEvent::MIDDLE:
            return MouseButton::MIDDLE;
        case InputEvent::RIGHT:
            return MouseButton::RIGHT;
        default:
            // Any other button value counts as the left one.
            return MouseButton::LEFT;
    }
}

KeyLocation locationOf(const InputEvent& e) {
    // Checked before the cast, so a value such as -1 or 7 becomes STANDARD and not an enumerator
    // that does not exist.
    return e.keyLocation >= 0 && e.keyLocation <= 3 ? static_cast<KeyLocation>(e.keyLocation) : KeyLocation::STANDARD;
}

// Frame times add up in fractions of a millisecond (1000 / 65); rounding error must not lose a millisecond.
std::int64_t wholeMilliseconds(double ms) {
    // 65 steps of 1000 / 65 may add up to 999.9999999, which a plain floor would turn into 999;
    // the small addition makes it 1000.
    return static_cast<std::int64_t>(std::floor(ms + 1e-6));
}

}  // namespace

App::App(std::unique_ptr<AppBackend> backend) : backend_(std::move(backend)), renderer_(std::make_unique<Renderer>()) {
    // Both refusals come before currentApp is set, so a failed construction leaves a running
    // application in its place.
    if (!backend_) throw std::invalid_argument("An application needs a backend");
    if (currentApp) throw std::logic_error("Only one application can run at a time");
    currentApp = this;
    clock_ = backend_->clock();
    Lib::setClock(clock_);
    // The sink captures this, so shutdown has to remove it before the application goes.
    backend_->setEventSink([this](const InputEvent& event) { pending_.push_back(event); });
}

std::unique_ptr<App> App::createHeadless(std::int32_t displayWidth, std::int32_t displayHeight, bool gl) {
    auto backend = std::make_unique<HeadlessBackend>(displayWidth, displayHeight);
    // Done now, while the concrete type is at hand; the application sees just an AppBackend.
    if (gl) backend->enableGL();
    // No window, no sound card: sounds keep their timing on a device that plays nowhere.
    Mixer::setOutputDriver("dummy");
    return std::make_unique<App>(std::move(backend));
}

std::unique_ptr<App> App::createSdl() {
    Mixer::setOutputDriver("");
    return std::make_unique<App>(std::make_unique<SdlBackend>());
}

App::~App() {
    // Does nothing if shutdown was already called. The clock leaves Lib afterwards, so disconnect
    // listeners can still read the time.
    shutdown();
    Lib::setClock(nullptr);
    if (currentApp == this) currentApp = nullptr;
}

void App::shutdown() {
    // A null backend_ marks an ended application, which makes a second call harmless.
    if (!backend_) return;
    // Devices leave with the application: listeners hear their disconnects while everything still exists.
    try {
        Gamepad::disconnectAll();
        Joystick::disconnectAll();
    } catch (...) {
    }
    // The window holds a plain pointer to the backend, so it has to let go before backend_ is
    // reset below.
    if (window_) window_->detach();
    if (stage_) {
        stage_->displayStateHandler = nullptr;
        try {
            // Lib's root is not the stage's own and can outlive it, so it is taken off.
            stage_->removeChild(Lib::current());
        } catch (...) {
        }
    }
    // Audio goes before SDL does; channels that outlive the application keep a mixer that no longer plays.
    if (auto mixer = Mixer::setShared(nullptr)) mixer->shutdown();
    backend_->setEventSink(nullptr);
    backend_.reset();
}

App* App::current() {
    return currentApp;
}

ManualClock* App::manualClock() const {
    // Null unless the backend runs on a ManualClock.
    return dynamic_cast<ManualClock*>(clock_.get());
}

const std::shared_ptr<Window>& App::createWindow(const WindowAttributes& attributes) {
    // There is one window: a further call returns it and ignores the new attributes.
    if (window_) return window_;
    if (!backend_) throw std::logic_error("The application has ended");
    std::int32_t width = 0, height = 0;
    // The backend reports the size it really opened, and the window and stage are built from that,
    // not from the request.
    backend_->openWindow(attributes, width, height);
    WindowAttributes actual = attributes;
    actual.width = width;
    actual.height = height;
    window_ = std::make_shared<Window>(actual, backend_.get());

    // The mask keeps the low 24 bits: 0xFF102030 becomes 0x102030.
    stage_ = std::make_shared<Stage>(width, height, attributes.context.background & 0xFFFFFF);
    stage_->setWindow(window_);
    stage_->setFrameRate(window_->frameRate());
    stage_->setFullScreenSize(static_cast<unsigned>(window_->displayWidth()),
                              static_cast<unsigned>(window_->displayHeight()));
    // Held weakly, so the handler does not keep the window alive, and a state change after it has
    // gone does nothing.
    std::weak_ptr<Window> weakWindow = window_;
    stage_->displayStateHandler = [weakWindow](StageDisplayState state) {
        if (auto w = weakWindow.lock()) w->setFullscreen(state != StageDisplayState::NORMAL);
    };
    if (attributes.fullscreen) stage_->injectFullScreen(true);
    stage_->addChildAt(Lib::current(), 0);
    nextFrameTime_ = static_cast<double>(clock_->milliseconds());
    return window_;
}

double App::frameInterval() const {
    // Read anew for each frame, so a changed stage rate counts from the next one. A rate that is
    // zero, negative or not finite falls back to 60, about 16.67 ms.
    double rate = stage_ ? stage_->frameRate() : (window_ ? window_->frameRate() : 60);
    if (!std::isfinite(rate) || rate <= 0) rate = 60;
    return 1000.0 / rate;
}

void App::exit(int exitCode) {
    // Just a flag: the frame in progress runs to its end, and the loops test it between frames.
    exiting_ = true;
    code_ = exitCode;
    SharedObject::flushAllOnExit();
}

int App::exec() {
    // An exit requested before the loop starts is forgotten here, though its code stays in code_.
    // runFrames does not reset the flag.
    exiting_ = false;
    if (!backend_) return code_;
    nextFrameTime_ = static_cast<double>(clock_->milliseconds());
    try {
        while (!exiting_) {
            frame();
            if (exiting_) break;
            // Added to the last deadline and not to the present time, so work and rounding do not
            // build up into drift: at 65 frames a second the deadlines 15.38, 30.77 and 46.15 wait
            // until 15, 30 and 46.
            nextFrameTime_ += frameInterval();
            auto now = static_cast<double>(clock_->milliseconds());
            // After a stall (a long load, a breakpoint) the loop starts afresh instead of racing to catch up.
            if (nextFrameTime_ < now - frameInterval()) nextFrameTime_ = now;
            backend_->waitUntil(wholeMilliseconds(nextFrameTime_));
        }
    } catch (...) {
        // An uncaught error ends the loop too: what the game stored so far is saved before it leaves.
        SharedObject::flushAllOnExit();
        throw;
    }
    // Again: the rest of the frame that asked to exit may have changed a store.
    SharedObject::flushAllOnExit();
    return code_;
}

void App::runFrames(int count) {
    if (!backend_) return;
    // Keeps the fraction between calls: a deadline of 15.38 stands while the clock shows 15. It
    // moves forward if the clock has overtaken it.
    nextFrameTime_ = std::max(nextFrameTime_, static_cast<double>(clock_->milliseconds()));
    for (int i = 0; i < count && !exiting_; ++i) {
        nextFrameTime_ += frameInterval();
        // Waits before the frame, where exec waits after it, so the first frame already falls one
        // interval on.
        backend_->waitUntil(wholeMilliseconds(nextFrameTime_));
        frame();
    }
}

void App::inject(const InputEvent& event) {
    // Queued and not delivered, so handlers see it in the next frame's batch.
    pending_.push_back(event);
}

void App::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        // With no stage to take the error it goes on to the caller, and out of exec.
        if (!stage_) throw;
        stage_->handleError(std::current_exception());
    }
}

void App::frame() {
    if (!backend_) return;
    // Comes first, so that this frame's input handlers already see the results of queued work.
    guarded([] { MainThreadQueue::drain(); });

    backend_->pollEvents(pending_);
    std::vector<InputEvent> batch;
    // Handlers may call inject while the batch is being walked, and growing the same vector would
    // invalidate the loop. Their events wait for the next frame.
    batch.swap(pending_);
    for (const auto& event : batch) deliver(event);

    // Before drawing, so the picture shows what this frame changed.
    if (stage_) stage_->enterFrame();
    renderAndPresent();
    // Counts frames that ran, including those for which nothing was drawn.
    ++frames_;
}

void App::deliver(const InputEvent& event) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (stage_)
                stage_->injectKey(event.kind == Kind::KeyDown, static_cast<std::uint32_t>(event.keyCode),
                                  static_cast<std::uint32_t>(event.charCode), locationOf(event), modifiersOf(event));
            break;
        case Kind::MouseMove:
            if (stage_) stage_->injectMouseMove(event.x, event.y, modifiersOf(event));
            break;
        case Kind::MouseDown:
            if (stage_) stage_->injectMouseDown(buttonOf(event), event.x, event.y, modifiersOf(event));
            break;
        case Kind::MouseUp:
            if (stage_) stage_->injectMouseUp(buttonOf(event), event.x, event.y, modifiersOf(event));
            break;
        case Kind::MouseWheel:
            if (stage_) stage_->injectMouseWheel(event.x, event.y, event.delta, modifiersOf(event));
            break;
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd:
            if (stage_) {
                TouchPhase phase = event.kind == Kind::TouchBegin ? TouchPhase::BEGIN
                                   : event.kind == Kind::TouchEnd ? TouchPhase::END
                                                                  : TouchPhase::MOVE;
                stage_->injectTouch(phase, event.touchPointID, event.x, event.y, event.pressure, modifiersOf(event));
            }
            break;
        case Kind::JoystickConnect:
        case Kind::JoystickDisconnect:
        case Kind::JoystickAxis:
        case Kind::JoystickButtonDown:
        case Kind::JoystickButtonUp:
        case Kind::JoystickHat:
        case Kind::JoystickTrackball:
            // Devices need no stage, so their events are handled even before a window exists.
            guarded([&] { Joystick::handleEvent(event); });
            break;
        case Kind::GamepadConnect:
        case Kind::GamepadDisconnect:
        case Kind::GamepadAxis:
        case Kind::GamepadButtonDown:
        case Kind::GamepadButtonUp:
            guarded([&] { Gamepad::handleEvent(event); });
            break;
        case Kind::Quit:
            // Ends the run without asking the window, unlike WindowClose, which must first pass
            // Window::apply.
            exit(0);
            break;
        default:
            // Kinds not listed above are taken to be window events.
            deliverWindowEvent(event);
            break;
    }
}

void App::deliverWindowEvent(const InputEvent& event) {
    if (!window_) return;
    // When apply returns false the event stops here: neither window listeners nor the stage hear
    // of it, and a close does not end the run.
    if (!window_->apply(event)) return;
    // Runs after apply, so listeners find the window already in its new state, and before the
    // stage is told.
    guarded([&] { window_->notify(event); });
    if (!stage_) {
        if (event.kind == Kind::WindowClose) exit(0);
        return;
    }
    switch (event.kind) {
        case Kind::WindowResize:
            // Set before the stage size, so that code run by setSize reads the current display
            // size.
            stage_->setFullScreenSize(static_cast<unsigned>(window_->displayWidth()),
                                      static_cast<unsigned>(window_->displayHeight()));
            stage_->setSize(window_->width(), window_->height());
            break;
        case Kind::WindowFocusIn:
            stage_->injectActivate(true);
            break;
        case Kind::WindowFocusOut:
            stage_->injectActivate(false);
            break;
        case Kind::WindowEnterFullscreen:
            stage_->injectFullScreen(true);
            break;
        case Kind::WindowLeaveFullscreen:
            stage_->injectFullScreen(false);
            break;
        case Kind::WindowMouseLeave:
            stage_->injectMouseLeave();
            break;
        case Kind::WindowClose:
            exit(0);
            break;
        default:
            break;
    }
}

bool App::shadersAvailable() const {
    return backend_ && backend_->supportsShaders();
}

bool App::setPassChain(Presenter::PassChain chain) {
    return backend_ && backend_->setPassChain(std::move(chain));
}

std::string App::glContextKind() const {
    // Needs a window as well as a backend; until one is open the answer is "none", and the texture
    // size below is 0.
    return backend_ && window_ ? backend_->contextKind() : "none";
}

int App::glMaxTextureSize() const {
    return backend_ && window_ ? backend_->maxTextureSize() : 0;
}

void App::renderAndPresent() {
    if (!renderEnabled_ || !stage_ || !window_) return;
    // Drawing is skipped when nobody could see it, but the frame's input and stage work have
    // already run.
    if (window_->minimized() || window_->hidden()) return;
    if (stage_->windowWidth() <= 0 || stage_->windowHeight() <= 0) return;
    // A render_ function, when set, takes the renderer's place and must fill frame_ in the same
    // way.
    if (render_)
        render_(*stage_, frame_);
    else
        renderer_->render(*stage_, frame_);
    if (frame_.width() <= 0 || frame_.height() <= 0) return;
    FrameView view;
    // The view borrows frame_'s memory, so its pointers hold for this present call and must not be
    // kept past the next render.
    view.pixels = frame_.pixels();
    view.width = frame_.width();
    view.height = frame_.height();
    view.stride = frame_.stride();
    // Without a layout the view keeps its default placement; Universal::initScreen is one place
    // that sets a layout.
    if (const auto& layout = stage_->frameLayout()) {
        view.x = layout->x;
        view.y = layout->y;
        view.scaleX = layout->scaleX;
        view.scaleY = layout->scaleY;
    }
    if (frame_.overlayPixels()) {
        view.overlay.pixels = frame_.overlayPixels();
        view.overlay.width = frame_.overlayWidth();
        view.overlay.height = frame_.overlayHeight();
        view.overlay.stride = frame_.overlayStride();
        view.overlay.x = frame_.overlayX();
        view.overlay.y = frame_.overlayY();
    }
    // A stage without a colour gets 0, black.
    view.background = stage_->color().value_or(0);
    view.windowWidth = stage_->windowWidth();
    view.windowHeight = stage_->windowHeight();
    backend_->present(view);
}

}  // namespace platform
