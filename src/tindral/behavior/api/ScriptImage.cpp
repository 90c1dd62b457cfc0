/*
 * Makes, edits and shows bitmaps for scripts. Plain images are created, captured, loaded or
 * decoded from text, then changed in place by copies, fills or a rewrite of their pixel bytes.
 * Attaching a wrapped image first takes it out of its old parent, then adds it to the new one and,
 * for actors, the HUD and interactive layers, to that parent's attachedImages; removeImage reads
 * the current parent to undo this. Ordering works on the parent's child indexes, and tweens start
 * from the wrapper's present values. Autoscale is read from shared settings on each call, so
 * images made before a change keep their size.
 */
#include "tindral/behavior/api/ScriptImage.h"

#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/net/ImageLoader.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/behavior/Script.h"
#include "tindral/behavior/api/ScriptEngine.h"
#include "tindral/behavior/api/ScriptText.h"
#include "tindral/graphics/BitmapTweenProperties.h"
#include "tindral/graphics/BitmapWrapper.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Actor.h"
#include "tindral/models/Font.h"
#include "tindral/models/scene/Layer.h"
#include "tindral/utils/Utils.h"
#include "tindral/utils/motion/TweenFloat.h"
#include "tindral/utils/motion/TweenFloat2.h"

namespace tindral::behavior::api {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/behavior/Script", "com.tindral.behavior.Script"};

using platform::BitmapData;
using platform::Point;
using platform::Rectangle;

// Full alpha in the top byte of an ARGB colour.
constexpr std::uint32_t OPAQUE = 0xFF000000u;

// Overrides any alpha the script passed: 0x00FF0000 and 0x80FF0000 both give 0xFFFF0000.
std::uint32_t opaque(rt::Int color) {
    return static_cast<std::uint32_t>(color) | OPAQUE;
}

// A scaled position or size in device pixels.
rt::Int scaled(rt::Int value) {
    // At a scale of 2, a script value of 10 becomes 20; with autoscale off it stays 10.
    return Script::imageApiAutoscale ? rt::toInt(value * Engine::SCALE) : value;
}

Rectangle rectOf(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    return {double(x), double(y), double(width), double(height)};
}

// Script text names an asset below "assets/data/": it must stay there.
bool staysInFolder(const std::string& name) {
    // Backslashes are refused outright because the split below knows only forward slashes and
    // would take "a\..\b" for a single part.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const std::string& part : rt::text::split(name, "/")) {
        // Only a whole part of two dots is refused: "a/../b" fails, while "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

// Where the mask placed at p covers an image side of size, along one axis.
struct Span {
    // Offsets into the mask and the image, and the length they share. A length below 1 means that
    // the two do not meet, which the caller must test.
    rt::Int maskStart, imageStart, length;
};
// For an image side of 100 and a mask side of 30, p = -10 gives {10, 0, 20}: the mask's first 10
// pixels hang off the start. p = 90 gives {0, 90, 10}, and p = 120 gives a length of -20.
Span cover(rt::Int size, rt::Int maskSize, rt::Int p) {
    // Asks whether p + maskSize exceeds size, but as a difference, since that sum could overflow
    // for a large p.
    const bool pastEnd = static_cast<std::int64_t>(size) - maskSize < p;
    if (p < 0) return {-p, 0, pastEnd ? size : p + maskSize};
    return {0, p, pastEnd ? size - p : maskSize};
}

// Mirrors the image in place through a transform.
void mirror(BitmapData& img, const platform::Matrix& m) {
    // The turned picture goes to a second bitmap so that the source is not overwritten while it is
    // being read.
    BitmapData flipped(img.width(), img.height(), true, 0);
    flipped.draw(img, &m, nullptr, std::nullopt, nullptr, false);
    // Copied back into the same object, so everyone who holds this image sees it mirrored.
    img.copyPixels(flipped, flipped.rect(), Point{0, 0});
}

// Null both for a null image and for one attached nowhere, so callers need a single test.
platform::DisplayObjectContainer* parentOf(const ScriptImage::Attached& img) {
    return img ? img->parent() : nullptr;
}

// Needs an attached image: it follows the parent without a test, so callers check parentOf first.
rt::Int indexOf(const ScriptImage::Attached& img) {
    return img->parent()->getChildIndex(img.get());
}

// Only to an index the parent has.
void moveToIndex(const ScriptImage::Attached& img, rt::Int index) {
    platform::DisplayObjectContainer* parent = parentOf(img);
    // This range test lets the step operations pass an index one too far: bringing the rearmost
    // image back asks for -1, bringing the front one forward asks for numChildren(), and both
    // leave the order unchanged.
    if (!parent || index < 0 || index >= parent->numChildren()) return;
    parent->setChildIndex(img, index);
}

// Position 2 puts an attached image behind its parent's other children.
constexpr rt::Int BEHIND = 2;

// Places a newly attached image in its parent's space.
void place(const ScriptImage::Attached& img, rt::Int x, rt::Int y) {
    img->set_imgX(x);
    img->set_imgY(y);
    img->set_smoothing(Config::antialias);
}

// 0.25 seconds gives 250, and null gives 1000.
rt::Int milliseconds(std::optional<rt::Float> duration) {
    return rt::toInt(duration.value_or(1.0) * 1000);
}

}  // namespace

ScriptImage::Image ScriptImage::newImage(rt::Int width, rt::Int height) {
    return std::make_shared<BitmapData>(scaled(width), scaled(height), true, 0);
}

ScriptImage::Image ScriptImage::captureScreenshot() {
    const auto& stage = rt::deref(Engine::stage);
    // The stage's sizes are used as they are; passing them through scaled() would apply the scale
    // to device pixels.
    auto img = std::make_shared<BitmapData>(stage.stageWidth(), stage.stageHeight());
    img->draw(stage, nullptr, nullptr, std::nullopt, nullptr, Config::antialias);
    return img;
}

ScriptImage::Image ScriptImage::getImageForActor(const std::shared_ptr<models::Actor>& actor) {
    return actor ? actor->getCurrentImage() : nullptr;
}

ScriptImage::Image ScriptImage::getExternalImage(const std::string& fileName) {
    // Tested before the folder is put in front, because a leading slash would no longer be the
    // first character afterwards.
    if (!staysInFolder(fileName)) {
        rt::trace(HERE.at(0, "getExternalImage"), "Refused image name: " + fileName);
        return nullptr;
    }
    return platform::Assets::getBitmapData("assets/data/" + fileName, false);
}

void ScriptImage::loadImageFromURL(const std::string& url, const rt::Function& onComplete) {
    // The callback is captured by value: the load may finish after this call has returned, when a
    // captured reference would no longer be valid.
    platform::ImageLoader::load(url, [onComplete](const std::shared_ptr<BitmapData>& img) {
        if (onComplete) onComplete(img);
    });
}

ScriptImage::Image ScriptImage::getSubImage(const Image& img, rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    // Scaled before the test below, which compares against the image's size in device pixels.
    x = scaled(x);
    y = scaled(y);
    width = scaled(width);
    height = scaled(height);
    // Only the top-left corner has to lie inside. A 40 wide cut at x = 80 of a 100 wide image is
    // accepted and still gives a 40 wide result, of which the source can supply only 20 columns.
    const bool valid =
        img && x >= 0 && y >= 0 && width >= 1 && height >= 1 && x < img->width() && y < img->height();
    // A null image ends here too, so the caller gets an image in every case.
    if (!valid) return std::make_shared<BitmapData>(1, 1);
    auto out = std::make_shared<BitmapData>(width, height);
    out->copyPixels(*img, rectOf(x, y, width, height), Point{0, 0});
    return out;
}

ScriptImage::Image ScriptImage::resizeImage(const Image& img, std::optional<rt::Float> xScale,
                                            std::optional<rt::Float> yScale, std::optional<bool> smoothing) {
    if (!img) return nullptr;
    const rt::Float sx = xScale.value_or(1.0), sy = yScale.value_or(1.0);
    // The matrix below uses the same factors as this size, so the drawing fills the new image. A
    // 64 by 32 image with xScale 0.5 and no yScale becomes 32 by 32.
    auto out = std::make_shared<BitmapData>(rt::toInt(img->width() * sx), rt::toInt(img->height() * sy), true, 0);
    const platform::Matrix m(sx, 0, 0, sy, 0, 0);
    out->draw(*img, &m, nullptr, std::nullopt, nullptr, smoothing.value_or(true));
    return out;
}

// The counterpart of imageFromText. A 2 by 1 image gives "2;1;" followed by the base64 of 8 bytes.
std::optional<std::string> ScriptImage::imageToText(const Image& img) {
    if (!img) return std::nullopt;
    const std::vector<std::uint8_t> pixels = img->getPixels(img->rect());
    return std::to_string(img->width()) + ";" + std::to_string(img->height()) + ";" + ScriptText::toBase64(pixels);
}

ScriptImage::Image ScriptImage::imageFromText(const std::string& text) {
    const std::vector<std::string> parts = rt::text::split(text, ";");
    // Parts after the third are ignored.
    if (parts.size() < 3) return nullptr;
    const std::optional<rt::Int> w = rt::parseInt(parts[0]), h = rt::parseInt(parts[1]);
    // Each side is limited on its own before the two are multiplied.
    if (!w || !h || *w < 1 || *h < 1 || *w > BitmapData::MAX_SIZE || *h > BitmapData::MAX_SIZE) return nullptr;
    // Widened first, so the product is computed in 64 bits.
    const std::int64_t pixels = std::int64_t{*w} * *h;
    if (pixels > BitmapData::MAX_PIXELS) return nullptr;
    // The byte count the pixel text stands for, known before anything is decoded or allocated.
    const std::string& encoded = parts[2];
    const std::size_t digits = ScriptText::base64Digits(encoded);
    // Each digit carries 6 bits and each pixel takes 4 bytes. A 2 by 1 image needs 8 bytes, which
    // 11 digits supply: 66 bits divided by 8, remainder dropped.
    if (static_cast<std::int64_t>(digits * 6 / 8) != pixels * 4) return nullptr;
    const std::vector<std::uint8_t> bytes = ScriptText::fromBase64(encoded);
    auto img = std::make_shared<BitmapData>(*w, *h, true, 0);
    img->setPixels(img->rect(), bytes);
    return img;
}

void ScriptImage::drawImageOnImage(const Image& source, const Image& dest, rt::Int x, rt::Int y,
                                   std::optional<platform::BlendMode> blendMode) {
    x = scaled(x);
    y = scaled(y);
    if (!source || !dest) return;
    // An absent blend mode does not compare equal to NORMAL, so it takes the draw call below
    // instead of this copy.
    if (blendMode == platform::BlendMode::NORMAL) {
        dest->copyPixels(*source, source->rect(), Point{double(x), double(y)}, nullptr, nullptr, true);
        return;
    }
    // A number that names no blend mode draws as none.
    if (blendMode && (static_cast<int>(*blendMode) < 0 || static_cast<int>(*blendMode) > 14)) blendMode.reset();
    // Moves the source without resizing it: only the position is scaled, as the source already
    // consists of device pixels.
    const platform::Matrix m(1, 0, 0, 1, x, y);
    dest->draw(*source, &m, nullptr, blendMode, nullptr, false);
}

void ScriptImage::drawTextOnImage(const Image& img, const std::string& text, rt::Int x, rt::Int y,
                                  const std::shared_ptr<models::Font>& font) {
    x = scaled(x);
    y = scaled(y);
    // Both the font resource and the bitmap font inside it are needed; without either, nothing is
    // drawn.
    if (!img || !font || !font->font) return;
    font->font->renderToImg(*img, text, 0, 1, x, y, font->letterSpacing, font->fontScale, false);
}

void ScriptImage::clearImage(const Image& img) {
    // The 0 does not go through opaque(), so alpha is cleared along with the colour.
    if (img) img->fillRect(img->rect(), 0);
}

void ScriptImage::clearImagePartially(const Image& img, rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    if (img) img->fillRect(rectOf(scaled(x), scaled(y), scaled(width), scaled(height)), 0);
}

void ScriptImage::clearImageUsingMask(const Image& dest, const Image& mask, rt::Int x, rt::Int y) {
    x = scaled(x);
    y = scaled(y);
    if (!dest || !mask) return;
    // Cuts image and mask down to their overlap on each axis, so that the two rectangles read
    // below have the same size.
    const Span across = cover(dest->width(), mask->width(), x);
    const Span down = cover(dest->height(), mask->height(), y);
    // A mask placed wholly outside the image gives a length of zero or less, and the image stays
    // untouched.
    if (across.length < 1 || down.length < 1) return;
    const Rectangle imageRect = rectOf(across.imageStart, down.imageStart, across.length, down.length);
    std::vector<std::uint8_t> pixels = dest->getPixels(imageRect);
    // With equal rectangles, byte i of both arrays belongs to the same pixel, which the loop
    // relies on.
    const std::vector<std::uint8_t> masks =
        mask->getPixels(rectOf(across.maskStart, down.maskStart, across.length, down.length));
    // Alpha is the first byte of each pixel; 256 so that a mask alpha of 0 leaves the pixel as it is.
    for (std::size_t i = 0; i + 3 < pixels.size() && i + 3 < masks.size(); i += 4) {
        // Changes alpha only; the colour bytes stay. For a pixel alpha of 255, a mask alpha of 0
        // keeps 255, 128 gives 128 * 255 >> 8 = 127, and 255 gives 255 >> 8 = 0.
        pixels[i] = static_cast<std::uint8_t>(((256 - masks[i]) * pixels[i]) >> 8);
    }
    // The loop worked on a copy of the bytes, so the image changes only here.
    dest->setPixels(imageRect, pixels);
}

void ScriptImage::retainImageUsingMask(const Image& dest, const Image& mask, rt::Int x, rt::Int y) {
    x = scaled(x);
    y = scaled(y);
    if (!dest || !mask) return;
    // Alpha is replaced, not multiplied: a transparent pixel under an opaque part of the mask
    // becomes opaque. Pixels beyond the mask's rectangle keep their alpha.
    dest->copyChannel(*mask, mask->rect(), Point{double(x), double(y)}, platform::BitmapDataChannel::ALPHA,
                      platform::BitmapDataChannel::ALPHA);
}

void ScriptImage::fillImage(const Image& img, rt::Int color) {
    if (img) img->fillRect(img->rect(), opaque(color));
}

void ScriptImage::filterImage(const Image& img, const std::shared_ptr<platform::BitmapFilter>& filter) {
    // The image is both source and target, so the filter's result is baked into its pixels, unlike
    // a filter set by setFilterForImage.
    if (img && filter) img->applyFilter(*img, img->rect(), Point{0, 0}, *filter);
}

rt::Int ScriptImage::imageGetPixel(const Image& img, rt::Int x, rt::Int y) {
    if (!img) return 0;
    // Under autoscale this samples one device pixel, the top-left of the block that imageSetPixel
    // fills for the same x and y.
    return static_cast<rt::Int>(img->getPixel(scaled(x), scaled(y)));
}

void ScriptImage::imageSetPixel(const Image& img, rt::Int x, rt::Int y, rt::Int color) {
    if (!img) return;
    if (Script::imageApiAutoscale && Engine::SCALE != 1) {
        // Each block ends where the next begins, so neighbours leave no gap even at a fractional
        // scale. At 1.5, x = 0 covers device column 0 and x = 1 covers columns 1 and 2. Adding 1.0
        // also keeps the sum in floating point, out of reach of integer overflow.
        const rt::Int left = rt::toInt(x * Engine::SCALE), right = rt::toInt((x + 1.0) * Engine::SCALE);
        const rt::Int top = rt::toInt(y * Engine::SCALE), bottom = rt::toInt((y + 1.0) * Engine::SCALE);
        img->fillRect(rectOf(left, top, right - left, bottom - top), opaque(color));
        return;
    }
    // Needs no scaling: either autoscale is off or the scale is 1.
    img->setPixel32(x, y, opaque(color));
}

void ScriptImage::imageSwapColor(const Image& img, rt::Int originalColor, rt::Int newColor) {
    if (!img) return;
    // Both colours get full alpha, so only fully opaque pixels can match; a half-transparent pixel
    // of the same colour is left alone.
    const std::uint32_t from = opaque(originalColor), to = opaque(newColor);
    std::vector<std::uint8_t> pixels = img->getPixels(img->rect());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Joins the A, R, G, B bytes into one number with alpha on top, the same layout that
        // opaque() returns.
        const std::uint32_t argb = std::uint32_t{pixels[i]} << 24 | std::uint32_t{pixels[i + 1]} << 16 |
                                   std::uint32_t{pixels[i + 2]} << 8 | pixels[i + 3];
        if (argb != from) continue;
        pixels[i] = static_cast<std::uint8_t>(to >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(to >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(to >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(to);
    }
    img->setPixels(img->rect(), pixels);
}

void ScriptImage::flipImageHorizontal(const Image& img) {
    // Scaling by -1 moves the picture to the left of zero, and adding the width brings it back: in
    // a 100 wide image, the edge at x = 10 lands at 90.
    if (img) mirror(*img, platform::Matrix(-1, 0, 0, 1, img->width(), 0));
}

void ScriptImage::flipImageVertical(const Image& img) {
    // The same on the vertical axis: at a height of 50, the edge at y = 10 lands at 40.
    if (img) mirror(*img, platform::Matrix(1, 0, 0, -1, 0, img->height()));
}

void ScriptImage::attachImageToActor(const Attached& img, const std::shared_ptr<models::Actor>& actor, rt::Int x,
                                     rt::Int y, rt::Int pos) {
    if (!img || !actor) return;
    // Must come before addChild: removeImage finds the old attachedImages through the current
    // parent, which is about to change.
    if (img->parent()) removeImage(img);
    actor->addChild(img);
    // The child was added in front of the others, so it is moved to index 0 afterwards.
    if (pos == BEHIND) actor->setChildIndex(img, 0);
    // Set before place(), because the wrapper measures its position from this anchor.
    img->cacheParentAnchor = actor->cacheAnchor;
    place(img, x, y);
    // An actor's list is created when its first image is attached.
    if (!actor->attachedImages) actor->attachedImages = std::make_shared<rt::Array<Attached>>();
    actor->attachedImages->push(img);
}

void ScriptImage::attachImageToHUD(const Attached& img, rt::Int x, rt::Int y) {
    const auto& hud = game().hudLayer;
    if (!img || !hud) return;
    if (img->parent()) removeImage(img);
    hud->addChild(img);
    place(img, x, y);
    // Unlike an actor's list, the HUD's is expected to exist already.
    hud->attachedImages->push(img);
}

void ScriptImage::attachImageToLayer(const Attached& img, const std::shared_ptr<models::scene::RegularLayer>& layer,
                                     rt::Int x, rt::Int y, rt::Int pos) {
    if (!img || !layer) return;
    if (img->parent()) removeImage(img);
    if (pos == BEHIND) {
        layer->addChildAt(img, 0);
    } else {
        layer->addChild(img);
    }
    place(img, x, y);
    // Only a Layer keeps a list of attached images; on another kind of RegularLayer the image is
    // just a child.
    if (auto* interactive = dynamic_cast<models::scene::Layer*>(layer.get())) {
        // Keeps the image from being listed twice.
        if (!interactive->attachedImages->contains(img)) interactive->attachedImages->push(img);
    }
}

void ScriptImage::removeImage(const Attached& img) {
    platform::DisplayObjectContainer* parent = parentOf(img);
    if (!parent) return;
    // The parent's type tells which list holds the image. For a parent that is neither kind, only
    // the child itself is removed.
    if (auto* actor = dynamic_cast<models::Actor*>(parent)) {
        if (actor->attachedImages) actor->attachedImages->remove(img);
    } else if (auto* layer = dynamic_cast<models::scene::Layer*>(parent)) {
        if (layer->attachedImages) layer->attachedImages->remove(img);
    }
    parent->removeChild(img.get());
    // Detached, the image no longer measures its position from an actor's anchor.
    img->cacheParentAnchor = utils::Utils::zero;
}

rt::Int ScriptImage::getOrderForImage(const Attached& img) {
    return parentOf(img) ? indexOf(img) : -1;
}

void ScriptImage::setOrderForImage(const Attached& img, rt::Int order) {
    moveToIndex(img, order);
}

void ScriptImage::bringImageBack(const Attached& img) {
    // One step towards index 0, the rearmost place. The parent test comes first because indexOf
    // needs an attached image.
    if (parentOf(img)) moveToIndex(img, indexOf(img) - 1);
}

void ScriptImage::bringImageForward(const Attached& img) {
    if (parentOf(img)) moveToIndex(img, indexOf(img) + 1);
}

void ScriptImage::bringImageToBack(const Attached& img) {
    // moveToIndex itself ignores a null or unattached image, so no test is needed here.
    moveToIndex(img, 0);
}

void ScriptImage::bringImagetoFront(const Attached& img) {
    // With 5 children the front index is 4.
    if (auto* parent = parentOf(img)) moveToIndex(img, parent->numChildren() - 1);
}

void ScriptImage::setXForImage(const Attached& img, rt::Float value) {
    if (img) img->set_imgX(value);
}

void ScriptImage::setYForImage(const Attached& img, rt::Float value) {
    if (img) img->set_imgY(value);
}

void ScriptImage::setOriginForImage(const Attached& img, rt::Float x, rt::Float y) {
    if (img) img->setOrigin(x, y);
}

void ScriptImage::setFilterForImage(const Attached& img, const std::shared_ptr<platform::BitmapFilter>& filter) {
    if (!img || !img->img || !filter) return;
    // This is a copy of the filter list, so the addition takes effect only once it is handed to
    // setFilters.
    auto list = img->img->filters();
    list.push_back(filter);
    img->img->setFilters(std::move(list));
}

void ScriptImage::clearFiltersForImage(const Attached& img) {
    // Removes the whole list, not just the filter added last.
    if (img && img->img) img->img->setFilters({});
}

void ScriptImage::moveImageTo(const Attached& img, rt::Float x, rt::Float y, std::optional<rt::Float> duration,
                              const EasingArg& easing) {
    if (!img) return;
    // Both axes share one tween, so they start and arrive together.
    img->get_tweenProps()->xy->tween(img->imgX, x, img->imgY, y, easing, milliseconds(duration));
}

void ScriptImage::moveImageBy(const Attached& img, rt::Float x, rt::Float y, std::optional<rt::Float> duration,
                              const EasingArg& easing) {
    // The target is fixed from the position at the time of the call: an image passing x = 40 on
    // its way to 100 and moved by 20 now heads for 60.
    if (img) moveImageTo(img, img->imgX + x, img->imgY + y, duration, easing);
}

void ScriptImage::spinImageTo(const Attached& img, rt::Float angle, std::optional<rt::Float> duration,
                              const EasingArg& easing) {
    if (!img) return;
    img->get_tweenProps()->angle->tween(img->rotation(), angle, easing, milliseconds(duration));
}

void ScriptImage::spinImageBy(const Attached& img, rt::Float angle, std::optional<rt::Float> duration,
                              const EasingArg& easing) {
    // The sum is not reduced to one turn: from 0, an angle of 720 is passed on as a target of 720.
    if (img) spinImageTo(img, img->rotation() + angle, duration, easing);
}

void ScriptImage::growImageTo(const Attached& img, std::optional<rt::Float> scaleX, std::optional<rt::Float> scaleY,
                              std::optional<rt::Float> duration, const EasingArg& easing) {
    if (!img) return;
    // The factors are final scales, not multiples of the current one: an image at scale 2 given 1
    // shrinks back. Leaving one out sends that axis to 1 and does not keep its present scale.
    img->get_tweenProps()->scaleXY->tween(img->scaleX(), scaleX.value_or(1.0), img->scaleY(), scaleY.value_or(1.0),
                                          easing, milliseconds(duration));
}

void ScriptImage::fadeImageTo(const Attached& img, rt::Float value, std::optional<rt::Float> duration,
                              const EasingArg& easing) {
    if (!img) return;
    // Alpha has a tween of its own, so a fade can run beside a move, a spin or a change of scale.
    img->get_tweenProps()->alpha->tween(img->alpha(), value, easing, milliseconds(duration));
}

}  // namespace tindral::behavior::api

// A method added to the struct needs its own line in this list to be registered for scripts.
TINDRAL_SCRIPT_AREA_BEGIN(tindral::behavior::api::ScriptImage)
    RT_STATIC_METHOD(newImage);
    RT_STATIC_METHOD(captureScreenshot);
    RT_STATIC_METHOD(getImageForActor);
    RT_STATIC_METHOD(getExternalImage);
    RT_STATIC_METHOD(loadImageFromURL);
    RT_STATIC_METHOD(getSubImage);
    RT_STATIC_METHOD(resizeImage);
    RT_STATIC_METHOD(imageToText);
    RT_STATIC_METHOD(imageFromText);
    RT_STATIC_METHOD(drawImageOnImage);
    RT_STATIC_METHOD(drawTextOnImage);
    RT_STATIC_METHOD(clearImage);
    RT_STATIC_METHOD(clearImagePartially);
    RT_STATIC_METHOD(clearImageUsingMask);
    RT_STATIC_METHOD(retainImageUsingMask);
    RT_STATIC_METHOD(fillImage);
    RT_STATIC_METHOD(filterImage);
    RT_STATIC_METHOD(imageGetPixel);
    RT_STATIC_METHOD(imageSetPixel);
    RT_STATIC_METHOD(imageSwapColor);
    RT_STATIC_METHOD(flipImageHorizontal);
    RT_STATIC_METHOD(flipImageVertical);
    RT_STATIC_METHOD(attachImageToActor);
    RT_STATIC_METHOD(attachImageToHUD);
    RT_STATIC_METHOD(attachImageToLayer);
    RT_STATIC_METHOD(removeImage);
    RT_STATIC_METHOD(setOrderForImage);
    RT_STATIC_METHOD(getOrderForImage);
    RT_STATIC_METHOD(bringImageBack);
    RT_STATIC_METHOD(bringImageForward);
    RT_STATIC_METHOD(bringImageToBack);
    RT_STATIC_METHOD(bringImagetoFront);
    RT_STATIC_METHOD(setXForImage);
    RT_STATIC_METHOD(setYForImage);
    RT_STATIC_METHOD(setOriginForImage);
    RT_STATIC_METHOD(setFilterForImage);
    RT_STATIC_METHOD(clearFiltersForImage);
    RT_STATIC_METHOD(moveImageTo);
    RT_STATIC_METHOD(moveImageBy);
    RT_STATIC_METHOD(spinImageTo);
    RT_STATIC_METHOD(spinImageBy);
    RT_STATIC_METHOD(growImageTo);
    RT_STATIC_METHOD(fadeImageTo);
TINDRAL_SCRIPT_AREA_END()
