#pragma once

#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Types.h"

namespace platform {
class Event;
class Window;
}  // namespace platform

// The root sprite of the game: it prepares the window's stage, lays the screen out and chooses the asset scale
// when it reaches the stage, creates the engine when preloading completes, and switches tracing.
class Universal : public platform::Sprite {
public:
    RT_CLASS()

    // The game window, stored by initWindow.
    static std::shared_ptr<platform::Window> window;
    // The screen in game pixels (the engine's screen size) and the area the game fills in device pixels.
    static rt::Float logicalWidth, logicalHeight, windowWidth, windowHeight;
    // The program entry class, reached by name by reloadGame and addReloadListener.
    static std::shared_ptr<rt::Class> am;
    // The trace function in place before tracing was first set up.
    static rt::Function oldTrace;

    // A root sprite listening for "addedToStage".
    static std::shared_ptr<Universal> create();
    Universal();

    void onAdded(const std::shared_ptr<platform::Event>& event);
    void initScreen(bool fullScreen);
    static rt::Float getDesiredScale(rt::Float width, rt::Float height, rt::Int gameWidth, rt::Int gameHeight);
    // Creates the engine; an error goes to the stage's error path. Then "resize", and "fullScreen" in full screen.
    void preloaderComplete();

    static void initWindow(const std::shared_ptr<platform::Window>& window);
    // Tracing is on exactly when enable is true or release mode is off; null counts as false.
    static void setupTracing(std::optional<bool> enable);
    static void reloadGame();
    static void addReloadListener(const rt::Function& listener);

    // The letterbox bands; null until the sprite reaches the stage.
    std::shared_ptr<platform::Sprite> maskLayer;
};
