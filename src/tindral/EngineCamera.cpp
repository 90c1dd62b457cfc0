// What part of the scene is on screen and how the screen is shown: the camera, shake, zoom, full screen and
// the window events that go with it, the screen's rebuild after a change, the colour background, the chain of
// post-processing passes and the statistics overlay.
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/debug/Stats.h"
#include "tindral/graphics/BitmapAnimation.h"
#include "tindral/graphics/EngineScaleUpdateListener.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/shaders/BasicShader.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Background.h"
#include "tindral/models/Scene.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/utils/Utils.h"

namespace tindral {

namespace {

// Turns the camera position, zoom and window mode into the numbers the scene is drawn by: the
// view's corner in scaled pixels, the screen size in scene units and the root's scale. A change of
// zoom or mode sets these first and then repaints the colour background and brings tiles and
// camera into line. The mode is held in isFullScreen, which the window events compare with the
// real window before they act. Shader passes are kept in shaders, shown through shaderLayer and
// rebuilt at each screen reload.
constexpr rt::TracePlace HERE{"com/tindral/Engine", "com.tindral.Engine"};

// The root sprite is the program's Universal, a layer above the engine: its screen layout is reached by name.
rt::Dynamic universalStatic(const char* name) {
    const rt::Class* universal = rt::ClassRegistry::find("Universal");
    return universal ? universal->getStatic(name) : rt::Dynamic();
}

// The engine that has said its shaders are not supported.
std::weak_ptr<rt::Object> shadersNotSupportedSaidBy;

}  // namespace

// The camera holds the middle of the view in scene units, while cameraX and cameraY hold its top
// left corner times SCALE. With x 500, screenWidthHalf 320 and SCALE 2, cx is 180 and cameraX 360,
// if no limit applies.
void Engine::moveCamera(rt::Float x, rt::Float y) {
    if (camera) camera->setLocation(x, y);
    rt::Float cx = (camera ? camera->realX : x) - screenWidthHalf;
    rt::Float cy = (camera ? camera->realY : y) - screenHeightHalf;
    if (limitCameraToScene) {
        // The bound of 0 is applied last, so it wins when the scene is smaller than the screen:
        // sceneWidth 400 and screenWidth 640 bring cx to -240 at most, then up to 0.
        cx = std::max<rt::Float>(std::min<rt::Float>(cx, sceneWidth - screenWidth), 0);
        cy = std::max<rt::Float>(std::min<rt::Float>(cy, sceneHeight - screenHeight), 0);
    }
    cameraX = cx * SCALE;
    cameraY = cy * SCALE;
    if (zoomMultiplier != 1 && isHUDZoomable && hudLayer) {
        hudLayer->setX(-cameraX / SCALE);
        hudLayer->setY(-cameraY / SCALE);
    }
}

// Aims at the middle of the actor, its colX and colY plus half the cached size. A null actor
// leaves the camera where it is.
void Engine::cameraFollow(const ActorPtr& actor, bool, bool) {
    if (!actor) return;
    moveCamera(actor->colX + actor->cacheWidth * 0.5, actor->colY + actor->cacheHeight * 0.5);
}

void Engine::setOffscreenTolerance(rt::Int top, rt::Int left, rt::Int bottom, rt::Int right) {
    paddingTop = top;
    paddingLeft = left;
    paddingBottom = bottom;
    paddingRight = right;
}

// The duration comes in seconds and is stored as whole milliseconds, so 0.25 gives 250. A call
// during a shake replaces its time and strength instead of adding to them.
void Engine::shakeScreen(rt::Float intensity, rt::Float duration) {
    shakeTimer = rt::toInt(MS_PER_SEC * duration);
    isShaking = true;
    shakeIntensity = intensity;
}

// Puts master back at the origin as well, so that no offset left on it outlasts the shake.
void Engine::stopShakingScreen() {
    shakeTimer = 0;
    isShaking = false;
    if (master) {
        master->setX(0);
        master->setY(0);
    }
}

// Works from the unzoomed scale, not the current one, so zooms do not pile up: 2 followed by 3
// gives three times the unzoomed scale. A zoom equal to the present one returns before anything is
// redrawn.
void Engine::setZoom(rt::Float zoom, bool changeScreenSize) {
    // A zoom that is not a finite number would poison every scale after it.
    if (!(zoom > 0) || !std::isfinite(zoom)) {
        rt::trace(HERE.at(0, "setZoom"), "You cannot set Zoom less than or equal to 0");
        return;
    }
    if (zoom == zoomMultiplier) return;
    zoomMultiplier = zoom;
    screenScaleX = unzoomedScaleX * zoom;
    screenScaleY = unzoomedScaleY * zoom;
    if (root) {
        root->setScaleX(screenScaleX);
        root->setScaleY(screenScaleY);
    }
    // The larger the zoom, the less of the scene fits: a logicalWidth of 640 at zoom 2 gives
    // screenWidth 320 and screenWidthHalf 160.
    if (changeScreenSize) {
        screenWidth = rt::toInt((1 / zoom) * universalStatic("logicalWidth").toFloat());
        screenWidthHalf = rt::toInt(screenWidth * 0.5);
        screenHeight = rt::toInt((1 / zoom) * universalStatic("logicalHeight").toFloat());
        screenHeightHalf = rt::toInt(screenHeight * 0.5);
    }
    // Has to follow the new screen size, which sets how large an area is painted.
    setColorBackground(scene ? scene->colorBackground : nullptr);
    // More or fewer cells may be on screen now: the tile layers are filled again for the new view.
    if (changeScreenSize) tileUpdated = true;
    if (root) root->setScrollRect(platform::Rectangle{0, 0, screenWidth * SCALE, screenHeight * SCALE});
    // The half sizes and the scene limits depend on the screen size, so the corner is worked out
    // again for the same camera position.
    if (camera) moveCamera(camera->realX, camera->realY);
    // The inverse scale cancels the root's zoom for a HUD that must keep its size: at zoom 2 it is
    // scaled by 0.5.
    if (!isHUDZoomable && hudLayer) {
        hudLayer->setScaleX(1 / zoom);
        hudLayer->setScaleY(1 / zoom);
    }
}

// The flag changes before the reload because reloadScreen passes it to initScreen. Listeners run
// last and find the new layout in place.
void Engine::setFullScreen(bool value) {
    rt::trace(HERE.at(0, "setFullScreen"), std::string("Set fullScreen: ") + (value ? "true" : "false"));
    if (isFullScreen == value) return;
    // While this is set, onWindowResize does not take a resize caused by the switch itself for the
    // user leaving full screen.
    ignoreResize = true;
    isFullScreen = value;
    // Clears ignoreResize on every way out, also when the reload or a listener throws; otherwise
    // later resizes would be ignored for good.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ignoreResize};
    reloadScreen();
    invokeListeners(fullscreenListeners);
}

void Engine::toggleFullScreen() {
    setFullScreen(!isFullScreen);
}

// Asks the stage for its real state, whereas isFullScreen is the mode the engine believes in.
// Without a stage the answer is false.
bool Engine::isInFullScreen() {
    auto current = platform::Lib::current();
    auto* st = current ? current->stage() : nullptr;
    return st && st->displayState() == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

// Follows a window that has left full screen by other means. A minimized window does not count, so
// the mode survives and onWindowRestore can return to it.
void Engine::onWindowResize(const std::shared_ptr<platform::Event>&) {
    auto window = stage ? stage->window() : nullptr;
    if (isFullScreen && window && !window->fullscreen() && !window->minimized() && !ignoreResize) setFullScreen(false);
}

// The engine's own mode has not changed here, so the window just gets its flag back and nothing is
// reloaded.
void Engine::onWindowRestore() {
    auto window = stage ? stage->window() : nullptr;
    if (isFullScreen && window && !window->fullscreen()) window->setFullscreenFlag(true);
}

void Engine::onWindowMaximize() {
    onWindowRestore();
}

// Takes over a switch that began at the window. If setFullScreen began it, isFullScreen is already
// true and nothing runs twice.
void Engine::onWindowFullScreen() {
    if (!isFullScreen) setFullScreen(true);
}

void Engine::onKeyDown(const std::shared_ptr<platform::KeyboardEvent>& event) {
    if (isFullScreen && event && event->keyCode == 27) setFullScreen(false);
}

// The order counts: initScreen lays out the root, then the sizes are read from Universal, then
// resources are reloaded, and after that come the objects that draw with them.
void Engine::reloadScreen() {
    // Kept for comparison, so that the scale work and the two listener lists run just for what
    // really changed.
    const rt::Float oldScale = SCALE;
    const rt::Int oldWidth = screenWidth, oldHeight = screenHeight;
    if (root) {
        if (const rt::Class* cls = root->getClass(); cls && cls->hasMethod("initScreen")) {
            const rt::Dynamic args[] = {isFullScreen};
            cls->callMethod(*root, "initScreen", args);
        }
    }
    const rt::Float lw = universalStatic("logicalWidth").toFloat(), lh = universalStatic("logicalHeight").toFloat();
    screenWidth = rt::toInt(lw);
    screenWidthHalf = rt::toInt(screenWidth * 0.5);
    screenHeight = rt::toInt(lh);
    screenHeightHalf = rt::toInt(screenHeight * 0.5);
    setColorBackground(scene ? scene->colorBackground : nullptr);
    const bool sizeChanged = screenWidth != oldWidth || screenHeight != oldHeight;
    const bool scaleChanged = SCALE != oldScale;
    // Every reload, not only one that changes the scale folder: a background repeated to cover the screen is
    // tiled again for the new screen size. Without a registry nothing is loaded that could be reloaded.
    if (Data::instance) Data::instance->reloadScaledResources();
    if (scaleChanged) {
        if (debugDrawer) debugDrawer->SetDrawScale(SCALE * 10);
        if (g) {
            g->scaleX = g->scaleY = SCALE;
        }
        if (root) {
            utils::Utils::applyToAllChildren(
                root, rt::Function::fromLambda([](const rt::Dynamic& child) {
                    if (auto listener = std::dynamic_pointer_cast<graphics::EngineScaleUpdateListener>(child.object()))
                        listener->updateScale();
                }));
        }
        // The tile layers place their tiles at the new scale.
        tileUpdated = true;
        // Matrices made at the old scale are marked stale; dead and recycled actors are skipped
        // here.
        if (allActors) {
            for (const auto& a : allActors->values())
                if (a && !a->dead && !a->recycled) a->updateMatrix = true;
        }
        // Pooled actors get updated frames and a stale matrix too, so that one reused later does
        // not bring the old scale back.
        if (recycledActorsOfType) {
            for (const auto& [type, pool] : *recycledActorsOfType) {
                if (!pool) continue;
                for (const auto& a : *pool) {
                    if (!a) continue;
                    if (a->currAnimation) a->currAnimation->framesUpdated();
                    a->updateMatrix = true;
                }
            }
        }
        if (g) g->resetFont();
        // cameraX and cameraY contain SCALE as a factor, so they are out of date until the
        // position is set again.
        if (camera) moveCamera(camera->realX, camera->realY);
    }
    // Reads back what the root has after its layout; this scale becomes the base that later calls
    // of setZoom multiply.
    if (root) {
        screenScaleX = unzoomedScaleX = root->scaleX();
        screenScaleY = unzoomedScaleY = root->scaleY();
        screenOffsetX = rt::toInt(root->x());
        screenOffsetY = rt::toInt(root->y());
    }
    if (stats && stage) {
        stats->setX(stage->stageWidth() - stats->width());
        stats->setY(0);
    }
    resetShaders();
    // Listeners wait until the shaders are rebuilt. If both scale and size changed, the scale
    // listeners run first.
    if (scaleChanged) invokeListeners(gameScaleListeners);
    if (sizeChanged) invokeListeners(screenSizeListeners);
}

// Paints in scaled pixels: screenWidth 640 at SCALE 2 fills 1280. Without a background nothing is
// erased either, which is why initLayers clears the layer beforehand.
void Engine::setColorBackground(const std::shared_ptr<models::Background>& background) {
    if (!background || !colorLayer) return;
    background->draw(colorLayer->graphics(), 0, 0, rt::toInt(screenWidth * SCALE), rt::toInt(screenHeight * SCALE));
}

// Runs the pass after the passes its effect depends on. If C has parent B and B has parent A, the
// chain grows from C to B, C and then A, B, C.
void Engine::addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass) {
    using graphics::shaders::PostProcess;
    if (!PostProcess::isSupported()) {
        // Said once by each engine (the one a full reload makes says it again): the game goes on without its effects.
        if (shadersNotSupportedSaidBy.lock().get() != this) {
            rt::trace(HERE.at(0, "addShader"), "Shaders are not supported on this platform.");
            // Held weakly, so the note does not keep the engine alive, and a later engine at the
            // same address is not mistaken for it.
            shadersNotSupportedSaidBy = weak_from_this();
        }
        return;
    }
    if (!pass) return;
    // Any chain made before, even one cleared since, is said to be replaced.
    if (shaders) {
        rt::trace(HERE.at(0, "addShader"),
                  "Enabling a shader over an existing shader. Clearing existing shader first.");
        clearShaders();
    }
    std::vector<std::shared_ptr<PostProcess>> chain{pass};
    // Starts with the pass's own effect, so a parent link leading back to it ends the walk as
    // well.
    std::set<const graphics::shaders::BasicShader*> seen{pass->basicShader};
    for (auto* effect = pass->basicShader; effect && effect->multipassParent; effect = effect->multipassParent.get()) {
        // A chain that links back into itself ends where it repeats.
        if (!seen.insert(effect->multipassParent.get()).second) break;
        chain.insert(chain.begin(), effect->multipassParent->model);
    }
    shaders = std::make_shared<rt::Array<std::shared_ptr<PostProcess>>>();
    for (const auto& p : chain) {
        if (!p) continue;
        shaders->push(p);
        if (shaderLayer) shaderLayer->addChild(p);
    }
    PostProcess::install(chain);
}

// Leaves an empty array, not null; addShader reads a non-null array as a sign that a chain was
// made before.
void Engine::clearShaders() {
    if (shaderLayer) shaderLayer->removeChildren();
    graphics::shaders::PostProcess::install({});
    shaders = std::make_shared<rt::Array<std::shared_ptr<graphics::shaders::PostProcess>>>();
}

void Engine::resetShaders() {
    if (!shaders) return;
    for (const auto& pass : *shaders)
        if (pass) pass->rebuild();
}

// Exchanges the two layers' places in the drawing order, so a second call undoes the first. Both
// must be children of root, since swapChildren works within one parent.
void Engine::toggleShadersForHUD() {
    if (!shaderLayer || !hudLayer || !root) return;
    if (shaderLayer->parent() != root.get() || hudLayer->parent() != root.get()) return;
    root->swapChildren(shaderLayer, hudLayer);
}

// A non-null stats is itself the visible state, so repeating a request does nothing. Hiding drops
// the overlay and showing creates another, placed against the stage's right edge.
void Engine::setStatsVisible(bool visible) {
    if (visible == (stats != nullptr)) return;
    if (!visible) {
        if (auto p = stats->parent()) p->removeChild(stats.get());
        stats = nullptr;
        return;
    }
    stats = debug::Stats::create();
    if (stage) {
        stage->addChild(stats);
        stats->setX(stage->stageWidth() - stats->width());
        stats->setY(0);
    }
}

}  // namespace tindral
