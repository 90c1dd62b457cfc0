#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/models/Background.h"
#include "tindral/models/Resource.h"

#include "platform/display/BitmapData.h"

namespace tindral::models::background {

// A background picture resource: its frames, their durations, the parallax it asks for and whether it repeats
// across the screen. A repeating picture is tiled once, at load, to cover the screen.
class ImageBackground : public Resource, public Background {
public:
    RT_CLASS()

    using Frames = rt::Array<std::shared_ptr<platform::BitmapData>>;

    ImageBackground() = default;
    ImageBackground(rt::Int ID, rt::Int atlasID, std::string name, std::shared_ptr<rt::Array<rt::Int>> durations,
                    rt::Float parallaxX, rt::Float parallaxY, bool repeats);

    // "assets/graphics/<IMG_BASE>/background-<ID>-<frame>.png", one per duration (frame 0 alone without any).
    void loadGraphics() override;
    // Leaves 1 × 1 placeholders, one per duration, so that frame counts stay valid.
    void unloadGraphics() override;
    // Reloads, then every background layer of the engine showing this resource reloads it.
    void reloadGraphics(rt::Int part) override;
    // Tiles img to cover width × height (screen pixels); "Mod by 0 Error." for an empty picture.
    void drawRepeated(const std::shared_ptr<rt::Object>& layer, rt::Int width, rt::Int height);
    void draw(const std::shared_ptr<platform::Graphics>&, rt::Int, rt::Int, rt::Int, rt::Int) override {}

    rt::Int currFrame = 0;
    rt::Float currTime = 0;
    std::shared_ptr<platform::BitmapData> img;
    std::shared_ptr<Frames> frames = std::make_shared<Frames>();
    std::shared_ptr<rt::Array<rt::Int>> durations;
    rt::Float parallaxX = 0;
    rt::Float parallaxY = 0;
    bool repeats = false;
    bool repeated = false;
    bool graphicsLoaded = false;
};

// A background that scrolls by a constant velocity.
class ScrollingBackground : public ImageBackground {
public:
    RT_CLASS()

    ScrollingBackground() = default;
    ScrollingBackground(rt::Int ID, rt::Int atlasID, std::string name, std::shared_ptr<rt::Array<rt::Int>> durations,
                        rt::Float parallaxX, rt::Float parallaxY, bool repeats, rt::Float xVelocity,
                        rt::Float yVelocity);

    rt::Float xVelocity = 0;
    rt::Float yVelocity = 0;
};

}  // namespace tindral::models::background
