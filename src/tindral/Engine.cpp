/*
 * Starts the engine, takes it down again, and keeps its game attributes and sound channels.
 * create() makes the instance, publishes it through the statics, subscribes to the stage and
 * window and calls begin, which sets up input, game data, display layers and channels before it
 * loads the first scene. From then on control comes in through the subscribed events. resetStatics
 * is the way back: it unsubscribes, cleans up a running scene and gives the statics their reset
 * values.
 */
#include "tindral/Engine.h"

#include "tindral/graphics/G.h"
#include "tindral/graphics/GLUtil.h"

#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/Input.h"
#include "tindral/behavior/Script.h"
#include "tindral/debug/Stats.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/models/SoundChannel.h"
#include "tindral/models/scene/DeferredActor.h"
#include "tindral/models/scene/Layer.h"

namespace tindral {

// Each entry of the list becomes one static definition with its start value; the ellipsis swallows
// the reset columns, which resetStatics uses further down.
#define DEFINE(type, name, start, ...) type Engine::name = start;
TINDRAL_ENGINE_STATICS(DEFINE)
#undef DEFINE

struct Engine::Subscriptions {
    std::weak_ptr<platform::Stage> stage;
    std::weak_ptr<platform::Window> window;
    platform::Signal<>::Id restore = 0, maximize = 0, fullscreen = 0;
};

namespace {

// What the root sprite (the program's Universal, a layer above the engine) offers by name.
rt::Dynamic rootStatic(const char* name) {
    const rt::Class* universal = rt::ClassRegistry::find("Universal");
    return universal ? universal->getStatic(name) : rt::Dynamic();
}

}  // namespace

void Engine::resetStatics() {
    if (engine) {
        // Listeners go first so that no frame or window event reaches the engine during its
        // clean-up.
        engine->unsubscribe();
        // The running scene's actors, layers and bodies hold each other: its clean-up lets them go.
        if (engine->scene) engine->cleanup();
        if (engine->stats && stage) stage->removeChild(engine->stats.get());
    }
// The clean-up above still uses engine and stage, so the statics change only after it. Entries
// flagged as kept hold their value.
#define RESET(type, name, start, reset, kept) \
    if constexpr (!(kept)) name = reset;
    TINDRAL_ENGINE_STATICS(RESET)
#undef RESET
}

// Changes the caller's vector in place and returns the same one. With a physicsScale of 10, (50,
// 20) in pixels becomes (5, 2).
b2Vec2& Engine::vToPhysicalUnits(b2Vec2& v) {
    v.x = static_cast<float>(v.x / physicsScale);
    v.y = static_cast<float>(v.y / physicsScale);
    return v;
}

b2Vec2& Engine::vToPixelUnits(b2Vec2& v) {
    v.x = static_cast<float>(v.x * physicsScale);
    v.y = static_cast<float>(v.y * physicsScale);
    return v;
}

Engine::Engine() {
    createSceneContainers();
}

// subscribe and begin use shared_from_this, which fails inside a constructor, so the set-up is
// finished here, once a shared_ptr owns the engine.
std::shared_ptr<Engine> Engine::create(const SpritePtr& root) {
    // The fields hold their start values (Engine.def); the game's engine has a shader layer from the start.
    auto self = std::make_shared<Engine>();
    self->shaderLayer = std::make_shared<platform::Sprite>();
    if (root) {
        root->setMouseChildren(false);
        root->setMouseEnabled(false);
    }
    if (Config::debugDraw) DEBUG_DRAW = true;
    // Published before subscribe and begin run, so code they call, the first scene's loading
    // included, can already reach the engine through the statics.
    engine = self;
    behavior::Script::engine = self;
    self->root = root;
    self->isFullScreen = Config::startInFullScreen;
    if (root) {
        unzoomedScaleX = screenScaleX = root->scaleX();
        unzoomedScaleY = screenScaleY = root->scaleY();
        screenOffsetX = rt::toInt(root->x());
        screenOffsetY = rt::toInt(root->y());
    }
    NO_PHYSICS = Config::physicsMode == models::PhysicsMode::SIMPLE_PHYSICS;
    graphics::GLUtil::initialize();
    self->subscribe();
    self->begin(Config::initSceneID);
    return self;
}

void Engine::subscribe() {
    // Made even without a stage; its weak pointers are then empty, and unsubscribe has nothing to
    // remove.
    subscriptions = std::make_shared<Subscriptions>();
    if (!stage) return;
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    stage->addEventListener(platform::Event::ENTER_FRAME, rt::bindMethod(self, &Engine::onUpdate));
    stage->addEventListener(platform::Event::DEACTIVATE, rt::bindMethod(self, &Engine::onFocusLost));
    stage->addEventListener(platform::Event::ACTIVATE, rt::bindMethod(self, &Engine::onFocus));
    stage->addEventListener(platform::Event::RESIZE, rt::bindMethod(self, &Engine::onWindowResize));
    // Remembered because unsubscribe must go to this stage even if the static one changes later.
    subscriptions->stage = stage;
    if (auto window = stage->window()) {
        // The window's notifications hold the engine weakly: the stage's listeners are what keep it running.
        std::weak_ptr<Engine> weak = self;
        subscriptions->restore = window->onRestore.add([weak] {
            if (auto e = weak.lock()) e->onWindowRestore();
        });
        subscriptions->maximize = window->onMaximize.add([weak] {
            if (auto e = weak.lock()) e->onWindowMaximize();
        });
        subscriptions->fullscreen = window->onFullscreen.add([weak] {
            if (auto e = weak.lock()) e->onWindowFullScreen();
        });
        subscriptions->window = window;
    }
}

// Removes the stage listeners by binding the same methods again, which relies on two bindings of
// one object and method counting as equal. A second call finds no record and does nothing.
void Engine::unsubscribe() {
    if (!subscriptions) return;
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    if (auto s = subscriptions->stage.lock()) {
        s->removeEventListener(platform::Event::ENTER_FRAME, rt::bindMethod(self, &Engine::onUpdate));
        s->removeEventListener(platform::Event::DEACTIVATE, rt::bindMethod(self, &Engine::onFocusLost));
        s->removeEventListener(platform::Event::ACTIVATE, rt::bindMethod(self, &Engine::onFocus));
        s->removeEventListener(platform::Event::RESIZE, rt::bindMethod(self, &Engine::onWindowResize));
    }
    if (auto w = subscriptions->window.lock()) {
        w->onRestore.remove(subscriptions->restore);
        w->onMaximize.remove(subscriptions->maximize);
        w->onFullscreen.remove(subscriptions->fullscreen);
    }
    subscriptions = nullptr;
}

void Engine::begin(rt::Int initSceneID) {
    loadedAtlases = std::make_shared<rt::IntMap<rt::Int>>();
    atlasesToLoad = std::make_shared<rt::IntMap<rt::Int>>();
    atlasesToUnload = std::make_shared<rt::IntMap<rt::Int>>();

    Input::enable();
    Input::define(INTERNAL_SHIFT, {16});
    Input::define(INTERNAL_CTRL, {17});
    Input::define(INTERNAL_COMMAND, {15});

    landscape = Config::landscape;
    const rt::Float w = rootStatic("logicalWidth").toFloat();
    const rt::Float h = rootStatic("logicalHeight").toFloat();
    screenWidth = rt::toInt(w);
    screenHeight = rt::toInt(h);
    screenWidthHalf = rt::toInt(w * 0.5);
    screenHeightHalf = rt::toInt(h * 0.5);

    // Opened before any layer is made: a failure to read the game data throws out of begin here.
    Data::get();
    auto model = models::GameModel::get();
    model->loadScenes();
    if (model->atlases) {
        for (const auto& [id, atlas] : *model->atlases) {
            if (atlas && atlas->active) atlasesToLoad->set(atlas->ID, atlas->ID);
        }
    }

    g = std::make_shared<graphics::G>();
    started = true;

    shakeIntensity = 0.01;
    tileUpdated = false;
    shakeTimer = 0;
    isShaking = false;
    leave = enter = nullptr;
    cameraX = cameraY = 0;
    acc = 0;
    lastTime = platform::Lib::getTimer();

    sceneWidth = rt::toInt(w);
    sceneHeight = rt::toInt(h);

    colorLayer = std::make_shared<platform::Shape>();
    master = std::make_shared<platform::Sprite>();
    hudLayer = std::make_shared<models::scene::Layer>(-1, "__hud__", -1, 0, 0, 1, nullptr);
    transitionLayer = std::make_shared<platform::Sprite>();
    debugLayer = std::make_shared<platform::Sprite>();
    if (root) {
        // Later children are drawn over earlier ones, so this order puts the colour background at
        // the bottom, then master, the HUD, transitions, debug drawing and the shader layer. A
        // maskLayer found by name on the root goes on top of them all.
        root->addChild(colorLayer);
        root->addChild(master);
        root->addChild(hudLayer);
        root->addChild(transitionLayer);
        root->addChild(debugLayer);
        root->addChild(shaderLayer);
        if (const rt::Class* cls = root->getClass()) {
            if (auto mask = cls->getField(*root, "maskLayer").as<platform::DisplayObject>()) root->addChild(mask);
        }
    }

    actorsToCreateInNextScene = std::make_shared<rt::Array<std::shared_ptr<models::scene::DeferredActor>>>();
    gameAttributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
    savableAttributes = std::make_shared<rt::StringMap<bool>>();

    setStatsVisible(Config::showConsole);

    if (model->gameAttributes) {
        // Entries are copied into the engine's own map, so setGameAttribute leaves the model's map
        // as it was and restoreGameAttributes can write its entries back.
        for (const auto& [name, value] : *model->gameAttributes) gameAttributes->set(name, value);
    }
    createChannels();

    sceneToEnter = initSceneID;
    loadScene(initSceneID);
    // Comes after the load, so an error thrown by loadScene skips it.
    sceneInitialized = true;
}

void Engine::createChannels() {
    channels = std::make_shared<rt::Array<std::shared_ptr<models::SoundChannel>>>();
    auto self = std::static_pointer_cast<Engine>(shared_from_this());
    for (rt::Int i = 0; i < CHANNEL_COUNT; ++i) channels->push(std::make_shared<models::SoundChannel>(self, i));
}

rt::Dynamic Engine::getGameAttribute(const std::string& name) {
    return gameAttributes ? gameAttributes->get(name) : rt::Dynamic();
}

void Engine::setGameAttribute(const std::string& name, const rt::Dynamic& value) {
    if (!gameAttributes) gameAttributes = std::make_shared<rt::StringMap<rt::Dynamic>>();
    gameAttributes->set(name, value);
}

void Engine::restoreGameAttributes() {
    auto model = models::GameModel::get();
    if (!model->gameAttributes) return;
    // Only names the model knows are written back; attributes added during play keep their values.
    for (const auto& [name, value] : *model->gameAttributes) setGameAttribute(name, value);
}

void Engine::soundFinished(rt::Int channelNum) {
    if (!channels || channelNum < 0 || channelNum >= channels->length()) return;
    const auto sc = channels->get(channelNum);
    if (soundListeners) {
        // The listeners are looked up before currentSound is cleared and called after it, so they
        // find the channel's sound already gone. The lookup goes by currentClip, which is not
        // cleared here.
        auto listeners = sc->currentClip ? soundListeners->get(sc->currentClip) : nullptr;
        sc->currentSound = nullptr;
        if (listeners) invokeListeners(listeners);
    } else {
        sc->currentSound = nullptr;
    }
    if (channelListeners) {
        // The channel's own listeners come second, and their map is read only now, so changes made
        // to it by the sound's listeners count.
        if (auto listeners = channelListeners->get(channelNum)) invokeListeners(listeners);
    }
}

}  // namespace tindral
