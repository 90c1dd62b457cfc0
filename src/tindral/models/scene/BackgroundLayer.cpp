/*
 * Shows an image background as a single child and moves it with the camera. The constructor only
 * looks up the model; load() picks the parallax factors and builds either a plain bitmap or a
 * ScrollingBitmap. From then on updatePosition() drives each frame: a ScrollingBitmap gets the
 * camera position and moves itself, while for a plain bitmap the layer itself is shifted. Most
 * setters therefore check which kind of child is present.
 */
#include "tindral/models/scene/BackgroundLayer.h"

#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/models/background/ImageBackground.h"
#include "tindral/models/scene/ScrollingBitmap.h"
#include "tindral/utils/LazyIntMap.h"

namespace tindral::models::scene {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/models/scene/layers/BackgroundLayer",
                              "com.tindral.models.scene.layers.BackgroundLayer"};

// 1 − (Z − W) / (Z − S) when the picture is wider than the screen and narrower than the scene, else 0.
rt::Float autoParallax(rt::Float picture, rt::Int screen, rt::Int scene) {
    const rt::Int s = rt::toInt(screen * Engine::SCALE), z = rt::toInt(scene * Engine::SCALE);
    // With screen 640, scene 1280 and picture 960 this is 1 - 320 / 640 = 0.5: over the camera's
    // 640 of travel the picture shifts 320, exactly its excess over the screen. The strict
    // comparisons also keep the divisor above zero.
    return s < picture && picture < z ? 1 - (z - picture) / (z - s) : 0;
}
}  // namespace

using background::ImageBackground;
using background::ScrollingBackground;

std::shared_ptr<ImageBackground> BackgroundLayer::lookUp(rt::Int resourceID) {
    // Reads the registry directly, so the game data must be loaded before a layer is constructed
    // or reloaded.
    const rt::Dynamic value = Data::get()->resources->get(resourceID);
    if (value.isNull()) return nullptr;
    auto model = value.as<ImageBackground>();
    if (!model) throw rt::TextError("Invalid Cast");
    return model;
}

BackgroundLayer::BackgroundLayer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX,
                                 rt::Float scrollFactorY, rt::Float opacity, platform::BlendMode blendMode,
                                 rt::Int resourceID, bool customScroll)
    : RegularLayer(ID, std::move(name), order, scrollFactorX, scrollFactorY, opacity, blendMode),
      model(lookUp(resourceID)),
      resourceID(resourceID),
      customScroll(customScroll) {}

void BackgroundLayer::load() {
    if (!model || !model->img) {
        rt::trace(HERE.at(0, "load"), "Warning: Could not load a background. Ignoring...");
        return;
    }
    bitmap = std::make_shared<platform::Bitmap>(model->img, platform::PixelSnapping::AUTO, Config::antialias);
    currIndex = 0;
    currTime = 0;
    frameCount = model->frames ? model->frames->length() : 0;
    isAnimated = frameCount > 1;
    if (model->repeats && !model->repeated) {
        model->drawRepeated(nullptr, rt::toInt(Engine::screenWidth * Engine::SCALE),
                            rt::toInt(Engine::screenHeight * Engine::SCALE));
    }
    rt::Float px, py;
    // Custom factors win over the model's own, which apply to repeated pictures; otherwise each
    // axis is worked out separately from the picture's size.
    if (customScroll) {
        px = scrollFactorX;
        py = scrollFactorY;
    } else if (model->repeats) {
        px = model->parallaxX;
        py = model->parallaxY;
    } else {
        px = autoParallax(model->img->width(), Engine::screenWidth, Engine::sceneWidth);
        py = autoParallax(model->img->height(), Engine::screenHeight, Engine::sceneHeight);
    }
    // Tested before the repeat case because a scrolling background may repeat too, and its
    // velocities must reach the child.
    if (auto scrolling = std::dynamic_pointer_cast<ScrollingBackground>(model)) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, scrolling->xVelocity, scrolling->yVelocity, px, py,
                                                    resourceID, model->repeats);
    } else if (model->repeats) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, 0, 0, px, py, resourceID, true);
    } else {
        cacheWidth = model->img->width();
        cacheHeight = model->img->height();
        // updatePosition() reads these two fields for a plain bitmap, so the chosen factors have
        // to be written back.
        scrollFactorX = px;
        scrollFactorY = py;
        bgChild = bitmap;
    }
    addChild(bgChild);
}

void BackgroundLayer::loadFromImg(const std::shared_ptr<platform::BitmapData>& img, bool repeat) {
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    durations->push(100);
    auto made = std::make_shared<ScrollingBackground>();
    made->ID = made->atlasID = -1;
    made->durations = durations;
    made->repeats = repeat;
    made->img = img;
    made->frames = std::make_shared<ImageBackground::Frames>();
    // A single frame leaves isAnimated false, so updatePosition() does not step the animation.
    made->frames->push(img);
    model = made;
    load();
}

void BackgroundLayer::reload(rt::Int id) {
    // The old child has to go first, as load() adds a new one without removing any. If the new ID
    // has no resource, the layer stays empty.
    if (bgChild) removeChild(bgChild.get());
    bgChild = nullptr;
    resourceID = id;
    model = lookUp(id);
    load();
}

void BackgroundLayer::setImage(const std::shared_ptr<platform::BitmapData>& img) {
    if (!bitmap) return;
    bitmap->setBitmapData(img);
    currIndex = 0;
    currTime = 0;
    // The frames still come from the model, so on an animated plain bitmap the next frame change
    // replaces this picture.
    frameCount = model && model->frames ? model->frames->length() : 0;
    isAnimated = frameCount > 1;
}

void BackgroundLayer::setScrollFactor(rt::Float x, rt::Float y) {
    scrollFactorX = x;
    scrollFactorY = y;
    if (auto child = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        child->parallaxX = x;
        child->parallaxY = y;
        // Parallax is switched off only when both factors are zero.
        child->parallax = x != 0 || y != 0;
    }
}

void BackgroundLayer::setScrollSpeed(rt::Float x, rt::Float y) {
    // A plain bitmap has no speed of its own, so the call does nothing there.
    if (auto child = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        child->xVelocity = x;
        child->yVelocity = y;
        child->scrolling = x != 0 || y != 0;
    }
}

void BackgroundLayer::updateAnimation(rt::Float elapsed) {
    currTime += elapsed;
    if (!model || frameCount <= 0) return;
    if (currTime < model->durations->get(currIndex)) return;
    // Time past the frame's duration is dropped: with duration 100, two steps of 60 reach 120,
    // advance one frame and restart at 0. One call advances at most one frame.
    currTime = 0;
    currIndex = (currIndex + 1) % frameCount;
    auto picture = model->frames->get(currIndex);
    if (auto child = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        cacheIndex = currIndex;
        // Images are numbered from 1; a repeated background has up to nine, and all must change
        // together to show the same frame.
        for (int i = 1; i <= (model->repeats ? 9 : 1); ++i) {
            if (auto b = child->image(i)) b->setBitmapData(picture);
        }
    } else if (bitmap) {
        bitmap->setBitmapData(picture);
    }
}

void BackgroundLayer::updatePosition(rt::Float x, rt::Float y, rt::Float elapsed) {
    if (auto child = std::dynamic_pointer_cast<ScrollingBitmap>(bgChild)) {
        child->update(x, y, elapsed);
    } else {
        // Negative because the picture moves against the camera: factor 0.5 at camera x 100 puts
        // the layer at -50.
        setX(-rt::toInt(scrollFactorX * x));
        setY(-rt::toInt(scrollFactorY * y));
    }
    if (isAnimated) updateAnimation(elapsed);
}

}  // namespace tindral::models::scene

// The registered name has an extra "layers" part that the C++ namespace lacks, so lookups by name
// must use the string given here.
RT_CLASS_BEGIN_NAMED(tindral::models::scene::BackgroundLayer, "com.tindral.models.scene.layers.BackgroundLayer")
    RT_PARENT(tindral::models::scene::RegularLayer);
    RT_FIELD(model);
    RT_FIELD(resourceID);
    RT_FIELD(customScroll);
    RT_FIELD(isAnimated);
    RT_FIELD(frameCount);
    RT_FIELD(currIndex);
    RT_FIELD(currTime);
    RT_FIELD(cacheIndex);
    RT_FIELD(cacheWidth);
    RT_FIELD(cacheHeight);
    RT_METHOD(reload);
    RT_METHOD(setScrollFactor);
    RT_METHOD(setScrollSpeed);
RT_CLASS_END()
