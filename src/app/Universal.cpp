/*
 * Lays the game out on the window. Once the sprite reaches the stage, onAdded runs initScreen,
 * which measures the area to fill, picks the asset scale, then works out this sprite's scale and
 * offset and hands them to the engine and the stage. preloaderComplete, which creates the engine,
 * belongs after that, since initScreen sets Engine::stage, SCALE and IMG_BASE. initWindow has to
 * come before the sprite is added if a windowed layout is to resize the window.
 */
#include "Universal.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/app/App.h"
#include "platform/app/Lib.h"
#include "platform/app/Window.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FullScreenEvent.h"
#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/Scale.h"
#include "tindral/graphics/ScaleMode.h"

using tindral::Config;
using tindral::Engine;
using tindral::graphics::Scale;

std::shared_ptr<platform::Window> Universal::window;
rt::Float Universal::logicalWidth = 0, Universal::logicalHeight = 0, Universal::windowWidth = 0,
          Universal::windowHeight = 0;
std::shared_ptr<rt::Class> Universal::am;
rt::Function Universal::oldTrace;

namespace {

// The position is passed in by hand, so the line reported is the argument and not the place of the
// call in this source.
void traceAt(rt::Int line, const char* method, const std::string& text) {
    rt::trace(rt::PosInfos{"Universal", line, "Universal", method}, text);
}

std::string num(rt::Float v) {
    return rt::floatToString(v);
}

}  // namespace

std::shared_ptr<Universal> Universal::create() {
    auto u = std::make_shared<Universal>();
    // Bound here and not in the constructor, because a shared pointer to the object exists only
    // once make_shared has returned.
    u->addEventListener(platform::Event::ADDED_TO_STAGE, rt::bindMethod(u, &Universal::onAdded));
    return u;
}

Universal::Universal() = default;

void Universal::onAdded(const std::shared_ptr<platform::Event>&) {
    auto self = std::static_pointer_cast<Universal>(shared_from_this());
    // The listener takes itself off, so that adding the sprite to a stage again does not repeat
    // the layout.
    removeEventListener(platform::Event::ADDED_TO_STAGE, rt::bindMethod(self, &Universal::onAdded));
    // Must exist before initScreen, which skips the bands while maskLayer is null.
    maskLayer = std::make_shared<platform::Sprite>();
    initScreen(Config::startInFullScreen);
}

// Gives the largest step of 4, 3, 2, 1.5 and 1 at which the game fits in both directions. An
// 800x600 game in 1920x1080 fails 2 (1200 high is too much) and passes 1.5 (1200x900). The result
// is 1 even when the area is smaller than the game.
rt::Float Universal::getDesiredScale(rt::Float width, rt::Float height, rt::Int gameWidth, rt::Int gameHeight) {
    if (width >= 4 * gameWidth && height >= 4 * gameHeight) return 4;
    if (width >= 3 * gameWidth && height >= 3 * gameHeight) return 3;
    if (width >= 2 * gameWidth && height >= 2 * gameHeight) return 2;
    if (width >= (3 * gameWidth) * 0.5 && height >= (3 * gameHeight) * 0.5) return 1.5;
    return 1;
}

void Universal::initScreen(bool fullScreen) {
    traceAt(91, "initScreen", "initScreen");
    if (!stage()) return;
    auto st = std::static_pointer_cast<platform::Stage>(stage()->shared_from_this());
    st->setDisplayState(fullScreen ? platform::StageDisplayState::FULL_SCREEN_INTERACTIVE
                                   : platform::StageDisplayState::NORMAL);
    st->setLogicalSize(0, 0);
    const rt::Int stageWidth = Config::stageWidth, stageHeight = Config::stageHeight;
    const rt::Float gameScale = Config::gameScale;
    if (!fullScreen && window) window->resize(rt::toInt(stageWidth * gameScale), rt::toInt(stageHeight * gameScale));

    // Both roots go back to the identity first, so a repeated layout does not build on the scale
    // and offset of the last one.
    for (platform::DisplayObject* o : {static_cast<platform::DisplayObject*>(platform::Lib::current().get()),
                                       static_cast<platform::DisplayObject*>(this)}) {
        o->setX(0);
        o->setY(0);
        o->setScaleX(1);
        o->setScaleY(1);
    }
    Engine::stage = st;

    auto enabled = [](const std::shared_ptr<Scale>& s) { return Config::scales && Config::scales->contains(s); };

    // In a window the area comes from the configuration, not from the window itself; in full
    // screen it is what the stage reports.
    if (fullScreen) {
        windowWidth = st->fullScreenWidth();
        windowHeight = st->fullScreenHeight();
    } else {
        windowWidth = stageWidth * gameScale;
        windowHeight = stageHeight * gameScale;
    }

    traceAt(138, "initScreen", "Game Width: " + rt::intToString(stageWidth));
    traceAt(139, "initScreen", "Game Height: " + rt::intToString(stageHeight));
    traceAt(140, "initScreen", "Game Scale: " + num(gameScale));
    traceAt(141, "initScreen", "Window Width: " + num(windowWidth));
    traceAt(142, "initScreen", "Window Height: " + num(windowHeight));
    traceAt(143, "initScreen", "FullScreen Width: " + std::to_string(st->fullScreenWidth()));
    traceAt(144, "initScreen", "FullScreen Height: " + std::to_string(st->fullScreenHeight()));
    traceAt(145, "initScreen", "Enabled Scales: " + (Config::scales ? Config::scales->toString() : std::string("null")));
    traceAt(146, "initScreen", "Scale Mode: " + tindral::graphics::ScaleMode::toString(Config::scaleMode));

    // desired fits the area being filled, while theoretical only chooses the assets. With
    // forceHiResAssets an 800x600 game in a window of its own size on a 1920x1080 display has
    // desired 1 but theoretical 1.5, so finer images are drawn scaled down.
    const rt::Float desired = getDesiredScale(windowWidth, windowHeight, stageWidth, stageHeight);
    const rt::Float theoretical =
        Config::forceHiResAssets
            ? getDesiredScale(st->fullScreenWidth(), st->fullScreenHeight(), stageWidth, stageHeight)
            : desired;
    // A step that is not enabled falls through to the next lower one: theoretical 4 with just 2x
    // enabled ends at 2. With no scale list, or nothing suitable in it, the result is 1x.
    if (theoretical == 4 && enabled(Scale::_4X)) {
        Engine::SCALE = 4;
        Engine::IMG_BASE = "4x";
    } else if (theoretical >= 3 && enabled(Scale::_3X)) {
        Engine::SCALE = 3;
        Engine::IMG_BASE = "3x";
    } else if (theoretical >= 2 && enabled(Scale::_2X)) {
        Engine::SCALE = 2;
        Engine::IMG_BASE = "2x";
    } else if (theoretical >= 1.5 && enabled(Scale::_1_5X)) {
        Engine::SCALE = 1.5;
        Engine::IMG_BASE = "1.5x";
    } else {
        Engine::SCALE = 1;
        Engine::IMG_BASE = "1x";
    }
    traceAt(250, "initScreen", "Theoretical Scale: " + num(theoretical));
    traceAt(251, "initScreen", "Asset Scale: " + Engine::IMG_BASE);

    // The game's size in asset pixels, and the factors that would stretch it to the area exactly.
    const rt::Float W = stageWidth * Engine::SCALE, H = stageHeight * Engine::SCALE;
    const rt::Float sx = windowWidth / W, sy = windowHeight / H;
    const rt::Int mode = Config::scaleMode;
    rt::Float scaleX = 1, scaleY = 1, x = 0, y = 0;
    // When skipped, the area equals the game's size, so the asset scale is 1 and the initial scale
    // of 1 with no offset is already right.
    if (Config::forceHiResAssets || windowWidth != stageWidth || windowHeight != stageHeight) {
        switch (mode) {
            case 0:
            case 1:
                // Makes up what the assets lack: desired 3 with 2x images gives 3 / 2 = 1.5.
                if (desired != Engine::SCALE) scaleX = scaleY = desired / Engine::SCALE;
                break;
            case 2:
                scaleX = sx;
                scaleY = sy;
                break;
            case 3:
            case 5:
                // The smaller factor keeps the whole game visible; mode 4 takes the larger one,
                // which fills the area and cuts off the excess. A NaN in either factor comes
                // through as NaN, as comparing with it is false.
                scaleX = scaleY = (sy > sx || std::isnan(sx)) ? sx : sy;
                break;
            case 4:
                scaleX = scaleY = (sx > sy || std::isnan(sx)) ? sx : sy;
                break;
            default:
                break;
        }
        // Centres the game. For 800x600 at 1.5x in 1920x1080, mode 3 has factors 1.6 and 1.2,
        // takes 1.2, and gets x = (1920 - 1440) / 2 = 240 and y = 0. In mode 4 the offset is
        // negative along the cropped axis. Modes 1 and 5 stay at the top left.
        if (mode != 1 && mode != 5) {
            x += (windowWidth - scaleX * W) / 2;
            y += (windowHeight - scaleY * H) / 2;
        }
    }

    logicalWidth = stageWidth;
    logicalHeight = stageHeight;
    // Here the game gets a larger or smaller screen instead of bands: 1920x1080 at asset scale 1.5
    // and scale 1 becomes 1280x720 game pixels.
    if (fullScreen && (mode == 1 || mode == 5)) {
        logicalWidth = windowWidth / scaleX / Engine::SCALE;
        logicalHeight = windowHeight / scaleY / Engine::SCALE;
        // The logical size must be whole, so the fraction moves into the scale: 1366 / 1.5 =
        // 910.67 becomes 910, and scaleX rises to about 1.0007 to reach the edge still.
        if (logicalWidth != std::trunc(logicalWidth) || logicalHeight != std::trunc(logicalHeight)) {
            logicalWidth = std::trunc(logicalWidth);
            logicalHeight = std::trunc(logicalHeight);
            scaleX = windowWidth / Engine::SCALE / logicalWidth;
            scaleY = windowHeight / Engine::SCALE / logicalHeight;
        }
    }
    setScaleX(scaleX);
    setScaleY(scaleY);
    setX(x);
    setY(y);
    Engine::screenScaleX = scaleX;
    Engine::screenScaleY = scaleY;
    // This sprite is drawn at the game's own size and the presenter scales it into place, so a full-screen
    // window costs the renderer no more than the 1:1 one (and the letterbox bands lie outside the frame). What
    // else is on the stage (the statistics overlay, a gesture overlay) stands in window pixels and is drawn so,
    // over the placed frame.
    st->setFrameLayout(platform::Stage::FrameLayout{
        rt::toInt(logicalWidth * Engine::SCALE), rt::toInt(logicalHeight * Engine::SCALE), x, y, scaleX, scaleY,
        std::static_pointer_cast<const platform::DisplayObject>(shared_from_this())});

    if (maskLayer) {
        auto& g = *maskLayer->graphics();
        // Clearing comes before the mode test, so bands from an earlier full-screen layout go away
        // in a window too.
        g.clear();
        if (fullScreen && (mode == 3 || mode == 0)) {
            g.beginFill(st->color().value_or(0), 1);
            // Coordinates are relative to this sprite, whose origin lies at x, y: with x = 240 and
            // W = 1200 the side bands span -240 to 0 and 1200 to 1440. A zero offset gives an
            // empty rectangle.
            g.drawRect(-x, -y, windowWidth, y);
            g.drawRect(-x, 0, x, H);
            g.drawRect(W, 0, x, H);
            g.drawRect(-x, H, windowWidth, y);
            g.endFill();
        }
    }

    traceAt(353, "initScreen", "Logical Width: " + num(logicalWidth));
    traceAt(354, "initScreen", "Logical Height: " + num(logicalHeight));
    traceAt(355, "initScreen", "Scale X: " + num(scaleX));
    traceAt(356, "initScreen", "Scale Y: " + num(scaleY));
}

void Universal::preloaderComplete() {
    auto self = std::static_pointer_cast<Universal>(shared_from_this());
    auto st = stage() ? std::static_pointer_cast<platform::Stage>(stage()->shared_from_this()) : nullptr;
    try {
        Engine::create(self);
    } catch (...) {
        // Without a stage there is nowhere to report the error, so it goes on to the caller. If
        // handleError returns, the events below are still sent.
        if (!st) throw;
        st->handleError(std::current_exception());
    }
    if (!st) return;
    // Sent after Engine::create, so listeners added while the engine was being built hear it.
    st->dispatchEvent(std::make_shared<platform::Event>(platform::Event::RESIZE, false, false));
    // Asks the window for its present state, as it may differ from Config::startInFullScreen.
    if (auto w = st->window(); w && w->fullscreen()) {
        st->dispatchEvent(
            std::make_shared<platform::FullScreenEvent>(platform::FullScreenEvent::FULL_SCREEN, false, false, true, true));
    }
}

void Universal::initWindow(const std::shared_ptr<platform::Window>& w) {
    window = w;
    if (auto app = platform::App::current(); app && app->stage()) {
        // initScreen does its own placing and scaling, so the stage must add none.
        app->stage()->setAlign(platform::StageAlign::TOP_LEFT);
        app->stage()->setScaleMode(platform::StageScaleMode::NO_SCALE);
    }
}

void Universal::setupTracing(std::optional<bool> enable) {
    const bool on = enable.value_or(false);
    // Filled on the first call and kept afterwards; later calls change just the switch.
    if (!oldTrace) oldTrace = rt::Function::fromLambda([](const std::string& text) { rt::trace(text); });
    rt::setTraceEnabled(on || !Config::releaseMode);
}

void Universal::reloadGame() {
    // Goes by name through the runtime class, so this code needs no header of the entry class.
    // Nothing happens while am is unset.
    if (am) am->callStatic("reloadGame", {});
}

void Universal::addReloadListener(const rt::Function& listener) {
    if (!am) return;
    // The listener is dropped when the field does not yield an array.
    if (auto list = am->getStatic("reloadListeners").as<rt::ArrayBase>()) list->pushDynamic(rt::Dynamic(listener));
}

// Members listed here enter the runtime's class record; window, create and initWindow are left out
// of it.
RT_CLASS_BEGIN(Universal)
    RT_FIELD(maskLayer);
    RT_METHOD(onAdded);
    RT_METHOD(initScreen);
    RT_METHOD(preloaderComplete);
    RT_STATIC(logicalWidth);
    RT_STATIC(logicalHeight);
    RT_STATIC(windowWidth);
    RT_STATIC(windowHeight);
    RT_STATIC(am);
    RT_STATIC(oldTrace);
    RT_STATIC_METHOD(getDesiredScale);
    RT_STATIC_METHOD(setupTracing);
    RT_STATIC_METHOD(reloadGame);
    RT_STATIC_METHOD(addReloadListener);
RT_CLASS_END()
