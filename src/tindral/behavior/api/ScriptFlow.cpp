/*
 * Gives scripts control over scenes, transitions, the camera, the screen and pausing. Most
 * operations forward to the running engine through game() or scene(), which raise an error when
 * there is none; others read or set static members of Engine and need no instance. The create
 * functions only build transition objects, which take effect once they are passed to switchScene
 * or reloadCurrentScene. Optional script arguments arrive as Dynamic values, and null is replaced
 * by a default in colorOr and numberOr.
 */
#include "tindral/behavior/api/ScriptFlow.h"

#include "platform/app/System.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/graphics/transitions/BlindsTransition.h"
#include "tindral/graphics/transitions/BubblesTransition.h"
#include "tindral/graphics/transitions/CircleTransition.h"
#include "tindral/graphics/transitions/ColoredTransition.h"
#include "tindral/graphics/transitions/CrossfadeTransition.h"
#include "tindral/graphics/transitions/FadeInTransition.h"
#include "tindral/graphics/transitions/FadeOutTransition.h"
#include "tindral/graphics/transitions/PixelizeTransition.h"
#include "tindral/graphics/transitions/RectangleTransition.h"
#include "tindral/graphics/transitions/SlideTransition.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/Scene.h"

namespace tindral::behavior::api {

namespace {

namespace tr = graphics::transitions;

constexpr rt::Int BLINDS = 10;
constexpr rt::Int BUBBLES = 50;
// The two pixelize factories pass these block sizes in opposite order.
constexpr rt::Int PIXEL_SMALL = 1;
constexpr rt::Int PIXEL_LARGE = 15;
// Defaults of startShakingScreen, used for whichever argument is null.
constexpr rt::Float SHAKE_INTENSITY = 0.05;
constexpr rt::Float SHAKE_DURATION = 0.5;

// Only null selects the default. A colour of 0 is a real value, fully transparent black in ARGB,
// and is kept.
rt::Int colorOr(const rt::Dynamic& color) {
    return color.isNull() ? tr::ColoredTransition::DEFAULT_COLOR : color.toInt();
}

// One of a pair of directed factories: the kind's fixed parameters stand between the duration and the colour.
template <class Kind, class... Fixed>
std::shared_ptr<Kind> directed(const std::string& direction, rt::Float duration, const rt::Dynamic& color,
                               Fixed... fixed) {
    // The constructor of Kind must take its parameters in exactly this order. For blinds the call
    // becomes (direction, duration, BLINDS, colour); for circles and rectangles the pack is empty
    // and the colour follows the duration directly.
    return std::make_shared<Kind>(direction, duration, fixed..., colorOr(color));
}

// An explicit 0 is kept and does not fall back; only null does.
rt::Float numberOr(const rt::Dynamic& value, rt::Float fallback) {
    return value.isNull() ? fallback : value.toFloat();
}

std::shared_ptr<tr::SlideTransition> slide(rt::Float duration, const std::string& direction) {
    // The layers are read from the engine when the transition is created, not when it starts, so
    // an engine must already be running.
    return std::make_shared<tr::SlideTransition>(game().master, game().colorLayer, duration, direction);
}

}  // namespace

// ---- scenes and flow

std::shared_ptr<models::Scene> ScriptFlow::getScene() {
    // Null when the engine has no scene yet, unlike the calls below that go through scene() and
    // raise an error in that case.
    return game().scene;
}

rt::Int ScriptFlow::getCurrentScene() {
    return scene().ID;
}

std::string ScriptFlow::getCurrentSceneName() {
    return scene().name;
}

rt::Int ScriptFlow::getIDForScene(const std::string& sceneName) {
    const auto& scenes = rt::deref(models::GameModel::get()).scenes;
    // A game without a scene table gives the same answer as a name that is not found.
    if (!scenes) return 0;
    for (const auto& [id, s] : *scenes) {
        // Null entries are passed over. If several scenes share the name, the first in the map's
        // iteration order wins.
        if (s && s->name == sceneName) return s->ID;
    }
    return 0;
}

rt::Int ScriptFlow::getSceneWidth() {
    return scene().sceneWidth;
}

rt::Int ScriptFlow::getSceneHeight() {
    return scene().sceneHeight;
}

void ScriptFlow::switchScene(rt::Int sceneID, const TransitionPtr& leave, const TransitionPtr& enter) {
    game().switchScene(sceneID, leave, enter);
}

void ScriptFlow::reloadCurrentScene(const TransitionPtr& leave, const TransitionPtr& enter) {
    // A reload is an ordinary switch to the current scene's own ID, so it follows the same rules
    // as switchScene. It needs a current scene, since getCurrentScene raises an error without one.
    game().switchScene(getCurrentScene(), leave, enter);
}

bool ScriptFlow::isTransitioning() {
    return game().isTransitioning();
}

void ScriptFlow::exitGame() {
    // Does not go through game(), so it works even when no engine is running.
    platform::System::exit(0);
}

void ScriptFlow::toggleFullScreen() {
    game().toggleFullScreen();
}

// ---- transitions

std::shared_ptr<tr::FadeOutTransition> ScriptFlow::createFadeOut(rt::Float duration, const rt::Dynamic& color) {
    // Needs no engine, because a fade depends only on its duration and colour; the same holds for
    // the blinds, bubbles, circle, rectangle and pixelize factories.
    return std::make_shared<tr::FadeOutTransition>(duration, colorOr(color));
}

std::shared_ptr<tr::FadeInTransition> ScriptFlow::createFadeIn(rt::Float duration, const rt::Dynamic& color) {
    return std::make_shared<tr::FadeInTransition>(duration, colorOr(color));
}

std::shared_ptr<tr::CrossfadeTransition> ScriptFlow::createCrossfadeTransition(rt::Float duration) {
    // Works on the engine's root, so unlike the fades it can only be created while an engine
    // exists.
    return std::make_shared<tr::CrossfadeTransition>(game().root, duration);
}

std::shared_ptr<tr::BlindsTransition> ScriptFlow::createBlindsOut(rt::Float duration, const rt::Dynamic& color) {
    // The out and in versions of a kind differ only in the direction constant; the count stays the
    // same, so a matching pair looks alike on both sides of the scene change.
    return directed<tr::BlindsTransition>(tr::Transition::OUT, duration, color, BLINDS);
}

std::shared_ptr<tr::BlindsTransition> ScriptFlow::createBlindsIn(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::BlindsTransition>(tr::Transition::IN, duration, color, BLINDS);
}

std::shared_ptr<tr::BubblesTransition> ScriptFlow::createBubblesOut(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::BubblesTransition>(tr::Transition::OUT, duration, color, BUBBLES);
}

std::shared_ptr<tr::BubblesTransition> ScriptFlow::createBubblesIn(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::BubblesTransition>(tr::Transition::IN, duration, color, BUBBLES);
}

std::shared_ptr<tr::CircleTransition> ScriptFlow::createCircleOut(rt::Float duration, const rt::Dynamic& color) {
    // No fixed parameter here: the constructor gets direction, duration and colour.
    return directed<tr::CircleTransition>(tr::Transition::OUT, duration, color);
}

std::shared_ptr<tr::CircleTransition> ScriptFlow::createCircleIn(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::CircleTransition>(tr::Transition::IN, duration, color);
}

std::shared_ptr<tr::RectangleTransition> ScriptFlow::createRectangleOut(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::RectangleTransition>(tr::Transition::OUT, duration, color);
}

std::shared_ptr<tr::RectangleTransition> ScriptFlow::createRectangleIn(rt::Float duration, const rt::Dynamic& color) {
    return directed<tr::RectangleTransition>(tr::Transition::IN, duration, color);
}

std::shared_ptr<tr::PixelizeTransition> ScriptFlow::createPixelizeOut(rt::Float duration, rt::Int) {
    // The size parameter is unnamed because it is not read; callers may pass it without effect.
    return std::make_shared<tr::PixelizeTransition>(duration, PIXEL_SMALL, PIXEL_LARGE);
}

std::shared_ptr<tr::PixelizeTransition> ScriptFlow::createPixelizeIn(rt::Float duration, rt::Int) {
    // The sizes are swapped against createPixelizeOut, so the picture goes from coarse to fine.
    return std::make_shared<tr::PixelizeTransition>(duration, PIXEL_LARGE, PIXEL_SMALL);
}

std::shared_ptr<tr::SlideTransition> ScriptFlow::createSlideTransition(rt::Float duration,
                                                                       const std::string& direction) {
    // The direction is handed on as given; the four functions below use SlideTransition's own
    // constants instead of a script's string.
    return slide(duration, direction);
}

std::shared_ptr<tr::SlideTransition> ScriptFlow::createSlideUpTransition(rt::Float duration) {
    return slide(duration, tr::SlideTransition::SLIDE_UP);
}

std::shared_ptr<tr::SlideTransition> ScriptFlow::createSlideDownTransition(rt::Float duration) {
    return slide(duration, tr::SlideTransition::SLIDE_DOWN);
}

std::shared_ptr<tr::SlideTransition> ScriptFlow::createSlideLeftTransition(rt::Float duration) {
    return slide(duration, tr::SlideTransition::SLIDE_LEFT);
}

std::shared_ptr<tr::SlideTransition> ScriptFlow::createSlideRightTransition(rt::Float duration) {
    return slide(duration, tr::SlideTransition::SLIDE_RIGHT);
}

// ---- camera and screen

std::shared_ptr<models::Actor> ScriptFlow::getCamera() {
    return game().camera;
}

rt::Float ScriptFlow::getScreenX() {
    // The camera position is held multiplied by SCALE, and the division brings it back to scene
    // pixels: at scale 2, a cameraX of 300 means 150.
    return Engine::cameraX / Engine::SCALE;
}

rt::Float ScriptFlow::getScreenY() {
    return Engine::cameraY / Engine::SCALE;
}

rt::Float ScriptFlow::getScreenXCenter() {
    // Only the camera part is divided, since screenWidth is already in scene pixels: at scale 2,
    // with cameraX 300 and width 640, the centre is 150 + 320 = 470.
    return Engine::cameraX / Engine::SCALE + Engine::screenWidth * 0.5;
}

rt::Float ScriptFlow::getScreenYCenter() {
    // Multiplying by 0.5 keeps the half pixel of an odd height: 321 contributes 160.5.
    return Engine::cameraY / Engine::SCALE + Engine::screenHeight * 0.5;
}

rt::Int ScriptFlow::getScreenWidth() {
    // A static of Engine, readable without a running instance.
    return Engine::screenWidth;
}

rt::Int ScriptFlow::getScreenHeight() {
    return Engine::screenHeight;
}

rt::Float ScriptFlow::getStageWidth() {
    // The stage is static too, but it is a pointer, so asking before it is set raises the null
    // access error.
    return rt::deref(Engine::stage).stageWidth();
}

rt::Float ScriptFlow::getStageHeight() {
    return rt::deref(Engine::stage).stageHeight();
}

rt::Int ScriptFlow::getTopLayer() {
    return game().getTopLayer();
}

rt::Int ScriptFlow::getMiddleLayer() {
    return game().getMiddleLayer();
}

rt::Int ScriptFlow::getBottomLayer() {
    return game().getBottomLayer();
}

void ScriptFlow::startShakingScreen(const rt::Dynamic& intensity, const rt::Dynamic& duration) {
    // Each argument falls back on its own: a null intensity with duration 2 shakes at 0.05 for two
    // seconds.
    game().shakeScreen(numberOr(intensity, SHAKE_INTENSITY), numberOr(duration, SHAKE_DURATION));
}

void ScriptFlow::stopShakingScreen() {
    game().stopShakingScreen();
}

void ScriptFlow::setOffscreenTolerance(rt::Float top, rt::Float left, rt::Float bottom, rt::Float right) {
    // Fractions are dropped, so 10.9 becomes 10. The order is top, left, bottom, right; as all
    // four have the same type, the compiler will not notice a swap.
    game().setOffscreenTolerance(rt::toInt(top), rt::toInt(left), rt::toInt(bottom), rt::toInt(right));
}

// ---- pause

void ScriptFlow::pause() {
    // The engine does the full pause, actors and listeners included; compare pauseAll, which sets
    // just the flag.
    game().pause();
}

void ScriptFlow::unpause() {
    game().unpause();
}

void ScriptFlow::pauseAll() {
    // TimedTask reads this flag for tasks without an actor, so those stop counting. Tasks bound to
    // an actor look at that actor's own paused state and keep running.
    Engine::paused = true;
}

void ScriptFlow::unpauseAll() {
    // Clears the flag alone: actors paused through pause() stay paused until unpause() is called.
    Engine::paused = false;
}

}  // namespace tindral::behavior::api

// Registers the operations under their C++ names. A new operation needs its own line here as well
// as its declaration, or a lookup by name will not find it.
TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptFlow)
    RT_STATIC_METHOD(getScene);
    RT_STATIC_METHOD(getCurrentScene);
    RT_STATIC_METHOD(getCurrentSceneName);
    RT_STATIC_METHOD(getIDForScene);
    RT_STATIC_METHOD(getSceneWidth);
    RT_STATIC_METHOD(getSceneHeight);
    RT_STATIC_METHOD(switchScene);
    RT_STATIC_METHOD(reloadCurrentScene);
    RT_STATIC_METHOD(isTransitioning);
    RT_STATIC_METHOD(exitGame);
    RT_STATIC_METHOD(toggleFullScreen);
    RT_STATIC_METHOD(createFadeOut);
    RT_STATIC_METHOD(createFadeIn);
    RT_STATIC_METHOD(createCrossfadeTransition);
    RT_STATIC_METHOD(createBlindsOut);
    RT_STATIC_METHOD(createBlindsIn);
    RT_STATIC_METHOD(createBubblesOut);
    RT_STATIC_METHOD(createBubblesIn);
    RT_STATIC_METHOD(createCircleOut);
    RT_STATIC_METHOD(createCircleIn);
    RT_STATIC_METHOD(createRectangleOut);
    RT_STATIC_METHOD(createRectangleIn);
    RT_STATIC_METHOD(createPixelizeOut);
    RT_STATIC_METHOD(createPixelizeIn);
    RT_STATIC_METHOD(createSlideTransition);
    RT_STATIC_METHOD(createSlideUpTransition);
    RT_STATIC_METHOD(createSlideDownTransition);
    RT_STATIC_METHOD(createSlideLeftTransition);
    RT_STATIC_METHOD(createSlideRightTransition);
    RT_STATIC_METHOD(getCamera);
    RT_STATIC_METHOD(getScreenX);
    RT_STATIC_METHOD(getScreenY);
    RT_STATIC_METHOD(getScreenXCenter);
    RT_STATIC_METHOD(getScreenYCenter);
    RT_STATIC_METHOD(getScreenWidth);
    RT_STATIC_METHOD(getScreenHeight);
    RT_STATIC_METHOD(getStageWidth);
    RT_STATIC_METHOD(getStageHeight);
    RT_STATIC_METHOD(getTopLayer);
    RT_STATIC_METHOD(getMiddleLayer);
    RT_STATIC_METHOD(getBottomLayer);
    RT_STATIC_METHOD(startShakingScreen);
    RT_STATIC_METHOD(stopShakingScreen);
    RT_STATIC_METHOD(setOffscreenTolerance);
    RT_STATIC_METHOD(pause);
    RT_STATIC_METHOD(unpause);
    RT_STATIC_METHOD(pauseAll);
    RT_STATIC_METHOD(unpauseAll);
TINDRAL_SCRIPT_AREA_END()
