/*
 * Loads the frames of a picture background and, for a repeating one, tiles each frame to screen
 * size in advance. The field img doubles as working space: loadGraphics puts a picture there,
 * drawRepeated replaces it with the tiled version, and the result goes into frames. The
 * graphicsLoaded flag makes repeated loads or unloads harmless. After a reload, the engine's
 * layers showing this resource are reloaded too.
 */
#include "tindral/models/background/ImageBackground.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Engine.h"
#include "tindral/models/scene/BackgroundLayer.h"

namespace tindral::models::background {

// Null durations become an empty array, so loading and unloading can ask for the length unchecked.
ImageBackground::ImageBackground(rt::Int ID, rt::Int atlasID, std::string name,
                                 std::shared_ptr<rt::Array<rt::Int>> durations, rt::Float parallaxX,
                                 rt::Float parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID),
      durations(durations ? std::move(durations) : std::make_shared<rt::Array<rt::Int>>()),
      parallaxX(parallaxX),
      parallaxY(parallaxY),
      repeats(repeats) {
    // Inside a constructor this call reaches ImageBackground's own loadGraphics, even when a
    // derived object is being built.
    if (isAtlasActive()) loadGraphics();
    repeated = false;
}

void ImageBackground::loadGraphics() {
    if (graphicsLoaded) return;
    const std::string base = "assets/graphics/" + Engine::IMG_BASE + "/background-" + rt::intToString(ID) + "-";
    // Three durations load the files ending in 0 to 2; an empty list still loads file 0.
    const rt::Int count = std::max<rt::Int>(1, durations->length());
    frames = std::make_shared<Frames>();
    for (rt::Int i = 0; i < count; ++i) {
        auto picture = platform::Assets::getBitmapData(base + rt::intToString(i) + ".png", false);
        if (repeats && picture) {
            // drawRepeated takes its source from img and leaves its result there, so img must be
            // set before the call and read after it.
            img = picture;
            drawRepeated(nullptr, rt::toInt(Engine::screenWidth * Engine::SCALE),
                         rt::toInt(Engine::screenHeight * Engine::SCALE));
            frames->push(img);
        } else {
            // A missing picture is stored as null, which keeps the later frames at their own
            // indexes.
            frames->push(picture);
        }
    }
    // Tiling left img on the last picture handled; it goes back to the first frame.
    img = frames->get(0);
    graphicsLoaded = true;
}

void ImageBackground::unloadGraphics() {
    if (!graphicsLoaded) return;
    // All slots share this one blank bitmap.
    img = std::make_shared<platform::BitmapData>(1, 1);
    currFrame = 0;
    repeated = false;
    frames = std::make_shared<Frames>();
    for (rt::Int i = 0; i < durations->length(); ++i) frames->push(img);
    graphicsLoaded = false;
}

void ImageBackground::reloadGraphics(rt::Int part) {
    Resource::reloadGraphics(part);
    auto engine = Engine::engine;
    if (!engine || !engine->backgroundLayers) return;
    for (const auto& layer : *engine->backgroundLayers) {
        // Layers are matched by identity, so another resource with an equal ID is left alone.
        if (layer && layer->model.get() == this) layer->reload(layer->resourceID);
    }
}

void ImageBackground::drawRepeated(const std::shared_ptr<rt::Object>&, rt::Int width, rt::Int height) {
    if (!img) return;
    const rt::Int w = img->width(), h = img->height();
    // Both directions must already be covered; a picture wide enough but too short still goes on
    // to be tiled.
    if (w >= width && h >= height) {
        repeated = true;
        return;
    }
    // Has to precede the remainders below, since integer division by zero is undefined in C++.
    if (w == 0 || h == 0) throw rt::TextError("Mod by 0 Error.");
    // Rounds up to whole tiles, so no tile is cut at the edge: for w = 100, a width of 250 becomes
    // 250 + (100 - 50) = 300. An exact multiple gains one more tile, 300 becoming 400.
    if (width > w) width = width + (w - width % w);
    if (height > h) height = height + (h - height % h);
    // A side on which the picture is already larger keeps the picture's size.
    auto out = std::make_shared<platform::BitmapData>(std::max(width, w), std::max(height, h));
    const platform::Rectangle all{0, 0, rt::Float(w), rt::Float(h)};
    // The bounds are inclusive so that a picture larger than the target on one side still gets its
    // single row or column, as 640 / 800 is 0. For 300 / 100 the fourth column starts at 300,
    // outside the bitmap, and adds nothing.
    for (rt::Int j = 0; j <= height / h; ++j) {
        for (rt::Int i = 0; i <= width / w; ++i) out->copyPixels(*img, all, {rt::Float(i * w), rt::Float(j * h)});
    }
    img = out;
    repeated = true;
}

// The base constructor may load the frames before the velocities are set; loading does not use
// them.
ScrollingBackground::ScrollingBackground(rt::Int ID, rt::Int atlasID, std::string name,
                                         std::shared_ptr<rt::Array<rt::Int>> durations, rt::Float parallaxX,
                                         rt::Float parallaxY, bool repeats, rt::Float xVelocity, rt::Float yVelocity)
    : ImageBackground(ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
      xVelocity(xVelocity),
      yVelocity(yVelocity) {}

}  // namespace tindral::models::background

RT_CLASS_BEGIN(tindral::models::background::ImageBackground)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(currFrame);
    RT_FIELD(currTime);
    RT_FIELD(img);
    RT_FIELD(frames);
    RT_FIELD(durations);
    RT_FIELD(parallaxX);
    RT_FIELD(parallaxY);
    RT_FIELD(repeats);
    RT_FIELD(repeated);
    RT_FIELD(graphicsLoaded);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::models::background::ScrollingBackground)
    RT_PARENT(tindral::models::background::ImageBackground);
    RT_FIELD(xVelocity);
    RT_FIELD(yVelocity);
RT_CLASS_END()
