#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/BlendMode.h"
#include "runtime/Function.h"
#include "runtime/Types.h"
#include "tindral/behavior/ScriptArea.h"

namespace platform {
class BitmapData;
class BitmapFilter;
}  // namespace platform

namespace tindral::models {
class Actor;
class Font;
namespace scene {
class RegularLayer;
}
}  // namespace tindral::models
namespace tindral::utils::motion {
class EasingFunction;
}
namespace tindral::graphics {
class BitmapWrapper;
}

namespace tindral::behavior::api {

// The script operations that make, change and show images at run time. An image is the platform's BitmapData;
// an attached image is a BitmapWrapper shown on an actor, the HUD or a layer. While Script::imageApiAutoscale is
// on, the positions and sizes marked "scaled" are scene pixels and become int(value x Engine.SCALE) device
// pixels. Colours written are made opaque. Operations on a null image do nothing (or give the answer stated).
// Static members of Script.
struct ScriptImage {
    using Image = std::shared_ptr<platform::BitmapData>;
    using Attached = std::shared_ptr<graphics::BitmapWrapper>;

    // ---- creating and getting images
    // Scaled; every pixel transparent black.
    static Image newImage(rt::Int width, rt::Int height);
    // The whole stage, at the window's size.
    static Image captureScreenshot();
    // The actor's current animation frame; null for a null actor.
    static Image getImageForActor(const std::shared_ptr<models::Actor>& actor);
    // "assets/data/" + the name; null (traced) for a name that is absolute or has a ".." part.
    static Image getExternalImage(const std::string& fileName);
    // The callback gets the picture once it has loaded; a failed load or a picture that does not decode calls
    // nothing.
    static void loadImageFromURL(const std::string& url, const rt::Function& onComplete);
    // Scaled. A rectangle that does not start inside the image, or is empty, gives a new 1 by 1 image.
    static Image getSubImage(const Image& img, rt::Int x, rt::Int y, rt::Int width, rt::Int height);
    // A new image of int(width x xScale) by int(height x yScale); null factors count as 1, null smoothing as true.
    static Image resizeImage(const Image& img, std::optional<rt::Float> xScale = std::nullopt,
                             std::optional<rt::Float> yScale = std::nullopt,
                             std::optional<bool> smoothing = std::nullopt);
    // "width;height;" + the base64 of the pixels as A, R, G, B bytes, rows from the top.
    static std::optional<std::string> imageToText(const Image& img);
    // The image of such a text; null for a text whose sizes are not positive numbers, are too large for an image,
    // or do not match the length of its pixel part.
    static Image imageFromText(const std::string& text);

    // ---- drawing and pixels (in place)
    // Scaled position; the normal blend mode (10) copies blending by the source's alpha.
    static void drawImageOnImage(const Image& source, const Image& dest, rt::Int x, rt::Int y,
                                 std::optional<platform::BlendMode> blendMode = std::nullopt);
    static void drawTextOnImage(const Image& img, const std::string& text, rt::Int x, rt::Int y,
                                const std::shared_ptr<models::Font>& font);
    static void clearImage(const Image& img);
    static void clearImagePartially(const Image& img, rt::Int x, rt::Int y, rt::Int width, rt::Int height);
    // Erases the image where the mask (its top-left at the scaled x, y) is opaque, in proportion to its alpha.
    static void clearImageUsingMask(const Image& dest, const Image& mask, rt::Int x, rt::Int y);
    // The mask's alpha becomes the image's alpha over the mask's rectangle.
    static void retainImageUsingMask(const Image& dest, const Image& mask, rt::Int x, rt::Int y);
    static void fillImage(const Image& img, rt::Int color);
    static void filterImage(const Image& img, const std::shared_ptr<platform::BitmapFilter>& filter);
    // 0xRRGGBB; 0 for a null image.
    static rt::Int imageGetPixel(const Image& img, rt::Int x, rt::Int y);
    // Under autoscale the whole block of device pixels that the scene pixel covers.
    static void imageSetPixel(const Image& img, rt::Int x, rt::Int y, rt::Int color);
    static void imageSwapColor(const Image& img, rt::Int originalColor, rt::Int newColor);
    static void flipImageHorizontal(const Image& img);
    static void flipImageVertical(const Image& img);

    // ---- attached images
    // Position 2 puts the image behind the parent's other children, anything else in front of them. An image
    // attached elsewhere leaves its old parent first. Positions are scene pixels from the parent's anchor.
    static void attachImageToActor(const Attached& img, const std::shared_ptr<models::Actor>& actor, rt::Int x,
                                   rt::Int y, rt::Int pos = 1);
    static void attachImageToHUD(const Attached& img, rt::Int x, rt::Int y);
    static void attachImageToLayer(const Attached& img, const std::shared_ptr<models::scene::RegularLayer>& layer,
                                   rt::Int x, rt::Int y, rt::Int pos = 1);
    // Out of its parent and the parent's list of attached images.
    static void removeImage(const Attached& img);
    // The child index in its parent; -1 when null or attached nowhere.
    static rt::Int getOrderForImage(const Attached& img);
    // Only to an index the parent has.
    static void setOrderForImage(const Attached& img, rt::Int order);
    static void bringImageBack(const Attached& img);
    static void bringImageForward(const Attached& img);
    static void bringImageToBack(const Attached& img);
    static void bringImagetoFront(const Attached& img);
    static void setXForImage(const Attached& img, rt::Float value);
    static void setYForImage(const Attached& img, rt::Float value);
    static void setOriginForImage(const Attached& img, rt::Float x, rt::Float y);
    // Appended to the wrapped bitmap's filters.
    static void setFilterForImage(const Attached& img, const std::shared_ptr<platform::BitmapFilter>& filter);
    static void clearFiltersForImage(const Attached& img);
    // Tweens of the image's position, rotation (degrees), scale and alpha from their current values, over
    // int(duration x 1000) ms (a null duration is 1 s, a null scale 1); a new one of a kind restarts that kind.
    using EasingArg = std::shared_ptr<utils::motion::EasingFunction>;
    static void moveImageTo(const Attached& img, rt::Float x, rt::Float y,
                            std::optional<rt::Float> duration = std::nullopt, const EasingArg& easing = nullptr);
    static void moveImageBy(const Attached& img, rt::Float x, rt::Float y,
                            std::optional<rt::Float> duration = std::nullopt, const EasingArg& easing = nullptr);
    static void spinImageTo(const Attached& img, rt::Float angle, std::optional<rt::Float> duration = std::nullopt,
                            const EasingArg& easing = nullptr);
    static void spinImageBy(const Attached& img, rt::Float angle, std::optional<rt::Float> duration = std::nullopt,
                            const EasingArg& easing = nullptr);
    static void growImageTo(const Attached& img, std::optional<rt::Float> scaleX = std::nullopt,
                            std::optional<rt::Float> scaleY = std::nullopt,
                            std::optional<rt::Float> duration = std::nullopt, const EasingArg& easing = nullptr);
    static void fadeImageTo(const Attached& img, rt::Float value, std::optional<rt::Float> duration = std::nullopt,
                            const EasingArg& easing = nullptr);

    TINDRAL_SCRIPT_AREA()
};

}  // namespace tindral::behavior::api
