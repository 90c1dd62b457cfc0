#pragma once

#include <memory>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace tindral::models {
class Actor;
class Scene;
}  // namespace tindral::models
namespace tindral::graphics::transitions {
class Transition;
class FadeOutTransition;
class FadeInTransition;
class CrossfadeTransition;
class BlindsTransition;
class BubblesTransition;
class CircleTransition;
class RectangleTransition;
class PixelizeTransition;
class SlideTransition;
}  // namespace tindral::graphics::transitions

namespace tindral::behavior::api {

// The script operations that ask about the current scene and change it with a leaving and an entering
// transition, build those transitions, read the camera and the screen, shake the screen, pause the game and end
// it. Static members of Script.
struct ScriptFlow {
    using TransitionPtr = std::shared_ptr<graphics::transitions::Transition>;

    // ---- scenes and flow
    static std::shared_ptr<models::Scene> getScene();
    static rt::Int getCurrentScene();
    static std::string getCurrentSceneName();
    // The ID of the first scene of the game with that name; 0 (also the first scene's ID) when none has it.
    static rt::Int getIDForScene(const std::string& sceneName);
    static rt::Int getSceneWidth();
    static rt::Int getSceneHeight();
    // Nothing while a transition runs; a missing leaving transition completes at once, a missing entering one
    // keeps the game transitioning for a second after the new scene loaded.
    static void switchScene(rt::Int sceneID, const TransitionPtr& leave = nullptr, const TransitionPtr& enter = nullptr);
    static void reloadCurrentScene(const TransitionPtr& leave = nullptr, const TransitionPtr& enter = nullptr);
    static bool isTransitioning();
    // Ends the process with code 0.
    static void exitGame();
    static void toggleFullScreen();

    // ---- transitions: each new and not started; durations in seconds, colours ARGB (null: opaque black)
    static std::shared_ptr<graphics::transitions::FadeOutTransition> createFadeOut(rt::Float duration,
                                                                                   const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::FadeInTransition> createFadeIn(rt::Float duration,
                                                                                 const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::CrossfadeTransition> createCrossfadeTransition(rt::Float duration);
    // Ten blinds.
    static std::shared_ptr<graphics::transitions::BlindsTransition> createBlindsOut(rt::Float duration,
                                                                                    const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::BlindsTransition> createBlindsIn(rt::Float duration,
                                                                                   const rt::Dynamic& color = {});
    // Fifty bubbles.
    static std::shared_ptr<graphics::transitions::BubblesTransition> createBubblesOut(rt::Float duration,
                                                                                      const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::BubblesTransition> createBubblesIn(rt::Float duration,
                                                                                     const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::CircleTransition> createCircleOut(rt::Float duration,
                                                                                    const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::CircleTransition> createCircleIn(rt::Float duration,
                                                                                   const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::RectangleTransition> createRectangleOut(rt::Float duration,
                                                                                          const rt::Dynamic& color = {});
    static std::shared_ptr<graphics::transitions::RectangleTransition> createRectangleIn(rt::Float duration,
                                                                                         const rt::Dynamic& color = {});
    // Blocks of 1 to 15 pixels out, 15 to 1 in, whatever the size says.
    static std::shared_ptr<graphics::transitions::PixelizeTransition> createPixelizeOut(rt::Float duration,
                                                                                        rt::Int size = 0);
    static std::shared_ptr<graphics::transitions::PixelizeTransition> createPixelizeIn(rt::Float duration,
                                                                                       rt::Int size = 0);
    // direction: "up", "down", "left" or "right".
    static std::shared_ptr<graphics::transitions::SlideTransition> createSlideTransition(rt::Float duration,
                                                                                         const std::string& direction);
    static std::shared_ptr<graphics::transitions::SlideTransition> createSlideUpTransition(rt::Float duration);
    static std::shared_ptr<graphics::transitions::SlideTransition> createSlideDownTransition(rt::Float duration);
    static std::shared_ptr<graphics::transitions::SlideTransition> createSlideLeftTransition(rt::Float duration);
    static std::shared_ptr<graphics::transitions::SlideTransition> createSlideRightTransition(rt::Float duration);

    // ---- camera and screen, in scene pixels
    static std::shared_ptr<models::Actor> getCamera();
    // The view's left and top edge.
    static rt::Float getScreenX();
    static rt::Float getScreenY();
    static rt::Float getScreenXCenter();
    static rt::Float getScreenYCenter();
    static rt::Int getScreenWidth();
    static rt::Int getScreenHeight();
    // The window's drawing area, in device pixels.
    static rt::Float getStageWidth();
    static rt::Float getStageHeight();
    static rt::Int getTopLayer();
    static rt::Int getMiddleLayer();
    static rt::Int getBottomLayer();
    // intensity: a fraction of the screen (null: 0.05); duration in seconds (null: 0.5).
    static void startShakingScreen(const rt::Dynamic& intensity = {}, const rt::Dynamic& duration = {});
    static void stopShakingScreen();
    // How far beyond the screen actors still count as on it, in whole pixels.
    static void setOffscreenTolerance(rt::Float top, rt::Float left, rt::Float bottom, rt::Float right);

    // ---- pause
    // Refused with a trace during a transition; pauses the actors and tells the pause listeners.
    static void pause();
    static void unpause();
    // Only the engine's flag: no actor is paused, no listener told.
    static void pauseAll();
    static void unpauseAll();

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
