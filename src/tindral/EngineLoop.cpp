// The frame loop: every frame becomes zero or more logic steps of STEP_SIZE ms and one drawing pass.
#include <cmath>

#include "platform/app/Lib.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/system/Random.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/TimedTask.h"
#include "tindral/graphics/G.h"
#include "tindral/graphics/shaders/PostProcess.h"
#include "tindral/graphics/transitions/Transition.h"
#include "tindral/models/Actor.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/Region.h"
#include "tindral/models/actor/Animation.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/models/scene/Tile.h"
#include "tindral/models/scene/TileLayer.h"
#include "tindral/physics/B2Body.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/physics/B2World.h"
#include "tindral/utils/motion/TweenManager.h"

namespace tindral {

namespace {

// The keys of a table as they are now: a walk over them sees exactly the entries that existed when it began
// (entries removed meanwhile are skipped by the caller's lookup; entries added meanwhile wait for the next
// walk), whatever the walk's body adds, removes or recycles.
template <class V>
std::vector<rt::Int> keysOf(const rt::IntHashMap<V>& table) {
    std::vector<rt::Int> keys;
    keys.reserve(static_cast<std::size_t>(table.count()));
    for (rt::Int k : table.keys()) keys.push_back(k);
    return keys;
}

bool bodyActive(const models::Actor& a) {
    return a.body && a.body->get()->IsEnabled();
}

}  // namespace

void Engine::onUpdate(const std::shared_ptr<platform::Event>&) {
    const rt::Float t = platform::Lib::getTimer();
    const rt::Float elapsed = std::min<rt::Float>(200, t - lastTime);
    acc += elapsed;
    elapsedTime = elapsed;
    totalElapsedTime += rt::toInt(elapsed);

    if (leave) {
        if (leave->isComplete()) {
            leave->deactivate();
            enterScene();
        }
    } else {
        if (enter && enter->isComplete()) {
            enter->deactivate();
            enter->cleanup();
            enter = nullptr;
        }
        if (!sceneInitialized) return;
    }
    postUpdate(t);
}

void Engine::postUpdate(rt::Float currTime) {
    while (acc > STEP_SIZE) {
        update(STEP_SIZE);
        acc -= STEP_SIZE;
        Input::update();
    }
    lastTime = currTime;

    if (allActors && allActors->count() > 0) {
        for (rt::Int id : keysOf(*allActors)) {
            auto a = allActors->get(id);
            if (!a || (a->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && !a->body)) continue;
            if (a->dead || a->dying) {
                removeActor(a);
            } else if (a->updateMatrix || a->resetOrigin) {
                a->updateDrawingMatrix(true);
                a->updateMatrix = a->resetOrigin = false;
            } else if (a->smoothMove && (a->drawX != a->realX || a->drawY != a->realY)) {
                a->updateDrawingMatrix(true);
            }
        }
    }
    draw();
}

void Engine::update(rt::Float elapsed) {
    // 1. Nothing runs without a scene.
    if (!scene) return;

    // 2. Tweens.
    utils::motion::TweenManager::update(rt::toInt(elapsed));

    const rt::Float cx = cameraX / SCALE;
    const rt::Float cy = cameraY / SCALE;

    // 3. The physics world's active area: the camera rectangle widened by the paddings.
    if (!NO_PHYSICS && world) {
        b2AABB& box = world->m_aabb;
        box.lowerBound.Set(static_cast<float>((cx - paddingLeft) / physicsScale),
                           static_cast<float>((cy - paddingTop) / physicsScale));
        box.upperBound.Set(
            static_cast<float>(box.lowerBound.x + (paddingLeft + screenWidth + paddingRight) / physicsScale),
            static_cast<float>(box.lowerBound.y + (paddingTop + screenHeight + paddingBottom) / physicsScale));
    }

    // 4. Mouse.
    {
        const rt::Float x = rt::toInt(Input::mouseX / SCALE);
        const rt::Float y = rt::toInt(Input::mouseY / SCALE);
        if (Input::mousePressed) {
            behavior::Script::mpx = x;
            behavior::Script::mpy = y;
            invokeListeners(whenMousePressedListeners);
        }
        if (Input::mouseReleased) {
            behavior::Script::mrx = x;
            behavior::Script::mry = y;
            invokeListeners(whenMouseReleasedListeners);
        }
        if (x != mx || y != my) {
            mx = x;
            my = y;
            invokeListeners(whenMouseMovedListeners);
            if (Input::mouseDown && !Input::mousePressed) invokeListeners(whenMouseDraggedListeners);
        }
    }

    // 5. Timed tasks; a task that is done leaves the list and the next one takes its index.
    if (tasks) {
        rt::Int i = 0;
        while (i < tasks->length()) {
            auto task = tasks->get(i);
            if (task && !task->done) task->update(STEP_SIZE);
            if (!task || task->done) {
                tasks->remove(task);
            } else {
                ++i;
            }
        }
    }

    // 6. Key poll.
    if (hasKeyPressedListeners && whenKeyPressedListeners) {
        for (const auto& name : whenKeyPressedListeners->keys()) {
            auto listeners = whenKeyPressedListeners->get(name);
            if (!listeners) continue;
            const bool pressed = Input::pressed(name);
            const bool released = Input::released(name);
            if (pressed || released) invokeListeners3(listeners, pressed, released);
        }
        keyPollOccurred = true;
    }

    // 7. Update listeners.
    invokeListeners2(whenUpdatedListeners, elapsed);

    // 8. Physics.
    if (!NO_PHYSICS && world) {
        world->step(0.01f, 3, 3);
        world->get().ClearForces();
        if (DEBUG_DRAW && debugDrawer) debugDrawer->drawDebugData(*world);
    }

    // 9. Regions.
    if (regions && regions->count() > 0) {
        for (rt::Int id : keysOf(*regions)) {
            if (auto region = regions->get(id)) region->innerUpdate(elapsed, true);
        }
    }

    // 10. Collisions are routed afresh in every step.
    if (disableCollisionList) {
        while (!disableCollisionList->empty()) disableCollisionList->pop();
    }
    clearCollisionPairs();

    // 11. Animations.
    models::actor::Animation::updateAll(elapsed);

    // 12. Actors. The walk covers the actors registered when it began: one created during the step first
    // updates in the next step, one removed or recycled before its turn is skipped.
    if (allActors && allActors->count() > 0) {
        for (rt::Int id : keysOf(*allActors)) {
            auto a = allActors->get(id);
            if (!a || a->dead || a->recycled) continue;
            bool onScreen = false;
            if (a->physicsMode != models::PhysicsMode::NORMAL_PHYSICS || bodyActive(*a)) {
                onScreen = a->colX + a->cacheWidth >= cx - paddingLeft && a->colY + a->cacheHeight >= cy - paddingTop &&
                           cx + screenWidth + paddingRight > a->colX && cy + screenHeight + paddingBottom > a->colY;
            }
            a->isOnScreenCache = onScreen || a->isHUD;
            if (a->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && !a->body) continue;
            if (a->killLeaveScreen && !onScreen) {
                recycleActor(a);
            } else if ((a->physicsMode != models::PhysicsMode::NORMAL_PHYSICS && onScreen) ||
                       (a->physicsMode == models::PhysicsMode::NORMAL_PHYSICS && bodyActive(*a)) || a->alwaysSimulate ||
                       a->isHUD) {
                a->innerUpdate(elapsed, false);
            }
            if (a->dead && disableCollisionList) disableCollisionList->push(a);
        }
    }

    // 13. The step's collision records have been delivered.
    if (world) world->endDelivery();
    keyPollOccurred = false;
    if (disableCollisionList) {
        for (const auto& a : *disableCollisionList) a->handlesCollisions = false;
    }

    // 14. Animated tiles.
    if (animatedTiles) {
        for (const auto& tile : *animatedTiles) {
            tile->update(elapsed);
            tileUpdated = tileUpdated || tile->updateSource;
        }
    }

    // 15. Transitions.
    if (leave && leave->isActive()) {
        leave->update(elapsed);
    } else if (enter && enter->isActive()) {
        enter->update(elapsed);
    }

    // 16. Layer scrolling.
    if (layers && layers->count() > 0) {
        for (rt::Int id : keysOf(*layers)) {
            if (auto layer = layers->get(id)) layer->updatePosition(cameraX, cameraY, elapsed);
        }
    }

    // 17.
    if (!NO_PHYSICS && DEBUG_DRAW && debugLayer) {
        debugLayer->setX(-cameraX);
        debugLayer->setY(-cameraY);
    }

    // 18. Screen shake.
    if (isShaking) {
        shakeTimer -= STEP_SIZE;
        if (shakeTimer <= 0) {
            isShaking = false;
            shakeTimer = 0;
            if (master) {
                master->setX(0);
                master->setY(0);
            }
            return;
        }
        // The program's one random source, so that a seeded run shakes the same way every time.
        const rt::Float r1 = platform::Random::next();
        const rt::Float r2 = platform::Random::next();
        const rt::Float i = shakeIntensity;
        if (master) {
            master->setX((2 * i * screenWidth * r1 - i * screenWidth) * SCALE);
            master->setY((2 * i * screenHeight * r2 - i * screenHeight) * SCALE);
        }
    }
}

void Engine::draw() {
    // 1. Overlays.
    if (interactiveLayers) {
        for (const auto& layer : *interactiveLayers) layer->overlay->graphics()->clear();
    }
    if (hudLayer) hudLayer->overlay->graphics()->clear();

    // 2. The drawing context starts on the transition layer.
    if (transitionLayer) {
        transitionLayer->graphics()->clear();
        if (g) {
            g->graphics = transitionLayer->graphics();
            g->resetGraphicsSettings();
        }
    }

    // 3. Actors' drawing listeners, each on its layer's overlay.
    if (allActors && allActors->count() > 0) {
        for (rt::Int id : keysOf(*allActors)) {
            auto a = allActors->get(id);
            if (!a || !a->whenDrawingListeners || a->whenDrawingListeners->empty() || !a->layer) continue;
            if (g) {
                g->graphics = a->layer->overlay->graphics();
                // The origin is the actor's top-left corner; the context corrects each shape for the camera.
                g->translateToActor(a);
                g->resetGraphicsSettings();
            }
            invokeListeners4(a->whenDrawingListeners, rt::toDynamic(g), 0, 0);
        }
    }

    // 4. Tile layers whose view changed.
    if (interactiveLayers) {
        for (const auto& layer : *interactiveLayers) {
            if ((layer->cameraMoved || tileUpdated) && layer->tiles) {
                layer->tiles->draw(rt::toInt(layer->scrollFactorX * cameraX),
                                   rt::toInt(layer->scrollFactorY * cameraY));
                layer->cameraMoved = false;
            }
        }
    }
    tileUpdated = false;

    // 5, 6. The scene's drawing listeners, back on the screen.
    if (g && transitionLayer) {
        g->graphics = transitionLayer->graphics();
        g->translateToScreen();
        g->resetGraphicsSettings();
    }
    invokeListeners4(whenDrawingListeners, rt::toDynamic(g), 0, 0);
    graphics::G::visitStringCache();

    // 8. Transitions draw on their own display objects.
    if (leave && leave->isActive()) {
        leave->draw(nullptr);
    } else if (enter && enter->isActive()) {
        enter->draw(nullptr);
    }

    // 9. The post-process chain takes the frame.
    if (shaders && !shaders->empty()) {
        if (auto first = shaders->get(0)) first->capture();
    }
}

void Engine::pause() {
    if ((enter && enter->isActive()) || (leave && leave->isActive())) {
        rt::trace(rt::PosInfos{"com/tindral/Engine", 3201, "com.tindral.Engine", "pause"},
                  "Cannot pause while scene is transitioning.");
        return;
    }
    paused = true;
    if (allActors) {
        for (rt::Int id : keysOf(*allActors)) {
            if (auto a = allActors->get(id)) a->pause();
        }
    }
    invokeListeners2(whenPausedListeners, true);
}

void Engine::unpause() {
    paused = false;
    if (allActors) {
        for (rt::Int id : keysOf(*allActors)) {
            if (auto a = allActors->get(id)) a->unpause();
        }
    }
    invokeListeners2(whenPausedListeners, false);
}

void Engine::onFocus(const std::shared_ptr<platform::Event>&) {
    if (inFocus) return;
    inFocus = true;
    focusChanged(false);
}

void Engine::onFocusLost(const std::shared_ptr<platform::Event>&) {
    if (!inFocus) return;
    inFocus = false;
    focusChanged(true);
}

void Engine::focusChanged(bool lost) {
    if (whenFocusChangedListeners) invokeListeners2(whenFocusChangedListeners, lost);
}

}  // namespace tindral
