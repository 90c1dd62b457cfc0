#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "tindral/models/scene/RegularLayer.h"

namespace platform {
class BitmapData;
}
namespace tindral::models::background {
class ImageBackground;
}

namespace tindral::models::scene {

// A layer showing an image background: a still or animated picture, optionally repeated across the screen,
// moving with automatic or given parallax, or scrolling at a constant speed. What it shows is one child: its own
// bitmap or a ScrollingBitmap.
class BackgroundLayer : public RegularLayer {
public:
    RT_CLASS()

    // The resource with that ID (null when missing; "Invalid Cast" when it is not an image background).
    BackgroundLayer(rt::Int ID, std::string name, rt::Int order, rt::Float scrollFactorX, rt::Float scrollFactorY,
                    rt::Float opacity, platform::BlendMode blendMode, rt::Int resourceID, bool customScroll);

    // Builds the child; without a resource or picture it warns and shows nothing.
    void load();
    // Shows a given picture instead of a resource.
    void loadFromImg(const std::shared_ptr<platform::BitmapData>& img, bool repeat);
    void reload(rt::Int resourceID);
    // Puts the picture into the layer's own bitmap; nothing on a layer whose load found no picture.
    void setImage(const std::shared_ptr<platform::BitmapData>& img);
    void setScrollFactor(rt::Float x, rt::Float y);
    void setScrollSpeed(rt::Float x, rt::Float y);
    void updateAnimation(rt::Float elapsed);
    void updatePosition(rt::Float x, rt::Float y, rt::Float elapsed) override;
    std::shared_ptr<platform::DisplayObject> getBitmap() const { return bgChild; }

    std::shared_ptr<background::ImageBackground> model;
    std::shared_ptr<platform::Bitmap> bitmap;
    rt::Int resourceID = 0;
    bool customScroll = false;
    bool isAnimated = false;
    rt::Int frameCount = 0;
    rt::Int currIndex = 0;
    rt::Float currTime = 0;
    rt::Int cacheIndex = 0;
    rt::Float cacheWidth = 0;
    rt::Float cacheHeight = 0;
    std::shared_ptr<platform::DisplayObject> bgChild;

private:
    static std::shared_ptr<background::ImageBackground> lookUp(rt::Int resourceID);
};

}  // namespace tindral::models::scene
