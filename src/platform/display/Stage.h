#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/KeyboardEvent.h"

namespace platform {

class Window;

// Numbers as the display list has them (the engine reads 1 as FULL_SCREEN_INTERACTIVE).
enum class StageDisplayState : int { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };
enum class StageScaleMode : int { EXACT_FIT = 0, NO_BORDER = 1, NO_SCALE = 2, SHOW_ALL = 3 };
enum class StageAlign : int { BOTTOM = 0, BOTTOM_LEFT, BOTTOM_RIGHT, LEFT, RIGHT, TOP, TOP_LEFT, TOP_RIGHT };

struct StageQuality {
    static constexpr const char* BEST = "best";
    static constexpr const char* HIGH = "high";
    static constexpr const char* LOW = "low";
    static constexpr const char* MEDIUM = "medium";
};

enum class MouseButton : int { LEFT = 0, MIDDLE = 1, RIGHT = 2 };
enum class TouchPhase : int { BEGIN = 0, MOVE = 1, END = 2 };

// Modifier keys held during an input event. `ctrl` is the physical Ctrl key, `command` the system key.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool command = false;
};

// The root of the display list, sized in window pixels. The application owns it and drives it:
//   - once per frame: enterFrame() (broadcasts "enterFrame", "exitFrame", then "render" when invalidated),
//     then Renderer::render(stage, frame);
//   - the inject… functions turn raw device input into display-list events (see each);
//   - setSize() on a window resize, injectActivate() on focus changes, injectFullScreen() when the window
//     enters or leaves full screen; displayStateHandler is told when the game asks for another display state.
// An error that leaves a listener during any of these goes to handleError.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, std::optional<uint32_t> color = std::nullopt);
    ~Stage() override;

    Kind kind() const override { return Kind::Stage; }

    // In window pixels, or the logical size when one is set (setLogicalSize).
    int stageWidth() const;
    int stageHeight() const;
    // The window's drawable size.
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // A window resize: updates the size and dispatches "resize" on the stage (only when the size changed).
    void setSize(int width, int height);
    // A fixed logical size the stage is scaled to fill; 0, 0 clears it (stage coordinates = window pixels).
    void setLogicalSize(int width, int height);

    // Where the frame the stage is drawn into lies in the window. Without one (the default) the frame is the
    // window, drawn at its size. With one the stage is drawn into a width × height frame whose pixel (0, 0) is
    // window pixel (x, y) and whose pixels are scaleX × scaleY window pixels each; the presenter scales it to
    // the window nearest-neighbour, so pixel art drawn at the frame's size looks the same at a fraction of the
    // cost, and shows the stage's colour around it (letterbox bands are never inside the frame).
    // With a `content`, only that object (the game's root) goes into the frame; what is drawn after it (the rest
    // of the stage, such as overlays placed in window pixels) is drawn at window pixels for the presenter to put
    // over the placed frame, so it shows where it stands in the window, bands included.
    struct FrameLayout {
        int width = 0, height = 0;
        double x = 0, y = 0, scaleX = 1, scaleY = 1;
        std::weak_ptr<const DisplayObject> content{};
    };
    const std::optional<FrameLayout>& frameLayout() const { return frameLayout_; }
    // A layout with no pixels, or with a scale or position that is not a finite number (scales above 0), clears it.
    void setFrameLayout(std::optional<FrameLayout> layout);

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    // Background colour 0xRRGGBB; none draws black.
    std::optional<uint32_t> color() const { return color_; }
    void setColor(std::optional<uint32_t> rgb) { color_ = rgb; }
    const std::string& quality() const { return quality_; }
    void setQuality(std::string q) { quality_ = std::move(q); }
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode m) { scaleMode_ = m; }
    StageAlign align() const { return align_; }
    void setAlign(StageAlign a) { align_ = a; }

    StageDisplayState displayState() const { return displayState_; }
    // Records the state and asks the application (displayStateHandler) to apply it; the application reports
    // the change back with injectFullScreen.
    void setDisplayState(StageDisplayState s);
    std::function<void(StageDisplayState)> displayStateHandler;
    // The display's size, set by the application.
    unsigned fullScreenWidth() const { return fullScreenWidth_; }
    unsigned fullScreenHeight() const { return fullScreenHeight_; }
    void setFullScreenSize(unsigned w, unsigned h) {
        fullScreenWidth_ = w;
        fullScreenHeight_ = h;
    }
    // The window the stage is shown in (set by the application; null headless or when it is gone).
    std::shared_ptr<Window> window() const { return window_.lock(); }
    void setWindow(const std::shared_ptr<Window>& w) { window_ = w; }

    // The object keyboard events go to; null sends them to the stage. Changing it sends "focusOut" and
    // "focusIn". Kept as an observer: an object that leaves the stage loses the focus.
    InteractiveObject* focus() const;
    void setFocus(const std::shared_ptr<InteractiveObject>& object);

    // The pointer in stage coordinates (last injected position).
    double pointerX() const { return pointer_.x; }
    double pointerY() const { return pointer_.y; }

    // Listeners here receive an UncaughtErrorEvent for every error that leaves a framework event handler.
    const std::shared_ptr<EventDispatcher>& uncaughtErrorEvents() const { return uncaught_; }
    // Dispatches the uncaught-error event; rethrows the error unless a listener prevented the default.
    void handleError(std::exception_ptr error);

    // Asks for a "render" event before the next drawing.
    void invalidate() { invalidated_ = true; }

    // --- Driven by the application -------------------------------------------------------------------
    void enterFrame();
    // "activate" or "deactivate", broadcast like "enterFrame".
    void injectActivate(bool active);
    // Updates displayState and dispatches "fullScreen" (FullScreenEvent) on the stage.
    void injectFullScreen(bool fullScreen, bool interactive = true);

    // Pointer position in window pixels. Hit tests the display list (mouseEnabled/mouseChildren), sends
    // "mouseOut"/"rollOut" and "rollOver"/"mouseOver" when the object under the pointer changes, then
    // "mouseMove" to the object under the pointer (the stage when none).
    void injectMouseMove(double x, double y, KeyModifiers mods = {});
    // "mouseDown", "middleMouseDown" or "rightMouseDown" on the object under the pointer.
    void injectMouseDown(MouseButton button, double x, double y, KeyModifiers mods = {});
    // The matching up event; then "click" ("middleClick", "rightClick") when the object is the one the press
    // went to, else "releaseOutside" on that one.
    void injectMouseUp(MouseButton button, double x, double y, KeyModifiers mods = {});
    // "mouseWheel" with delta in lines (positive: away from the user).
    void injectMouseWheel(double x, double y, int delta, KeyModifiers mods = {});
    // The pointer left the window: out events for the object under it and "mouseLeave" on the stage.
    void injectMouseLeave();
    // "touchBegin"/"touchMove"/"touchEnd" for touch point `id` at window pixels (x, y); touch over/out and
    // roll events per point like the mouse's, and "touchTap" on end over the object the touch began on.
    // The first point down while no other is down is the primary one.
    void injectTouch(TouchPhase phase, int id, double x, double y, double pressure = 1, KeyModifiers mods = {});
    // "keyDown"/"keyUp" to the focus (bubbling up to the stage) or to the stage when nothing has the focus.
    void injectKey(bool down, uint32_t keyCode, uint32_t charCode, KeyLocation location = KeyLocation::STANDARD,
                   KeyModifiers mods = {});

    // The object under a stage point (the stage when nothing else takes it).
    InteractiveObject* objectUnderPoint(double stageX, double stageY);

private:
    // One pointer: the mouse, or one touch point.
    struct Pointer {
        std::weak_ptr<DisplayObject> over;  // object under it after the last event
        bool touch = false;
        int id = 0;
        bool primary = false;
        double pressure = 0;
    };
    void guarded(const std::function<void()>& work);
    Point toStage(double windowX, double windowY) const;
    // Sends the out/over and roll events for a pointer now over `target` (null: over nothing, left the window).
    void moveOver(Pointer& p, InteractiveObject* target, const Point& sp, KeyModifiers mods);
    // The mouse moved to window pixel (x, y): records it, sends the out/over events, and gives the object under
    // it then, with the point in stage coordinates in sp.
    InteractiveObject* mouseAt(double x, double y, KeyModifiers mods, Point& sp);
    // A button went down or up: the pointer moves there first, then the press, or the release and its click.
    void mouseButton(MouseButton button, bool down, double x, double y, KeyModifiers mods);
    void broadcast(const char* type);
    void send(const char* type, InteractiveObject* target, const Pointer& p, const Point& sp, KeyModifiers mods,
              bool bubbles = true, const std::shared_ptr<InteractiveObject>& related = nullptr, int delta = 0);

    int windowWidth_, windowHeight_;
    int logicalWidth_ = 0, logicalHeight_ = 0;
    std::optional<FrameLayout> frameLayout_;
    double frameRate_ = 60;
    std::optional<uint32_t> color_;
    std::string quality_ = StageQuality::HIGH;
    StageScaleMode scaleMode_ = StageScaleMode::NO_SCALE;
    StageAlign align_ = StageAlign::TOP_LEFT;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    unsigned fullScreenWidth_ = 0, fullScreenHeight_ = 0;
    std::weak_ptr<Window> window_;
    std::weak_ptr<DisplayObject> focus_;
    std::shared_ptr<EventDispatcher> uncaught_;
    bool invalidated_ = false;
    Point pointer_;
    bool buttonDown_[3] = {false, false, false};
    Pointer mouse_;
    std::weak_ptr<DisplayObject> pressedOn_[3];  // what each mouse button went down on
    struct Touch {
        Pointer pointer;
        std::weak_ptr<DisplayObject> began;
    };
    std::map<int, Touch> touches_;
};

}  // namespace platform
