/*
 * Draws shapes, images and text onto a platform Graphics target, turning scene units into display
 * pixels. The translate methods and moveTo set the pen x, y in pixels, and the drawing calls add
 * their scaled arguments to it. Shapes run between startGraphics and endGraphics, which take the
 * camera off the pen and put it back; images and text go through placePoint, which leaves the pen
 * alone. Rendered strings sit in a static cache that ages only when visitStringCache is called.
 */
#include "tindral/graphics/G.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/fonts/BitmapFont.h"
#include "tindral/models/Font.h"

namespace tindral::graphics {

namespace {

// Counted in calls of visitStringCache: an entry not drawn again goes from 5 to 0 and is removed
// on the fifth visit.
constexpr rt::Int CACHE_LIFETIME = 5;

}  // namespace

std::shared_ptr<rt::StringMap<std::shared_ptr<TemporaryImage>>> G::drawnStringCache =
    std::make_shared<rt::StringMap<std::shared_ptr<TemporaryImage>>>();
// Holds the same keys as the map, in an array that visitStringCache can walk by index while it
// removes entries.
std::shared_ptr<rt::Array<std::string>> G::drawnStringCacheKeys = std::make_shared<rt::Array<std::string>>();

platform::Graphics& G::target() {
    // The drawing methods reach the target through this check, so drawing with none set ends in an
    // error and not in a null access.
    if (!graphics) throw rt::TextError{"Null Object Reference"};
    return *graphics;
}

rt::Float G::cameraX() {
    return Engine::cameraX;
}
rt::Float G::cameraY() {
    return Engine::cameraY;
}

// Members are initialised in declaration order, so defaultFont has to stay declared before font.
G::G()
    : defaultFont(std::make_shared<models::Font>(-1, 0, "", true)),
      scaleX(Engine::SCALE),
      scaleY(Engine::SCALE),
      font(defaultFont) {}

void G::translateToActor(const std::shared_ptr<DrawnActor>& a) {
    // Set before the null test: with a null actor the pen stays where it is, and moveTo then
    // shifts it instead of placing it.
    drawActor = true;
    actor = a;
    if (!a) return;
    const DrawnActor::Placement p = a->drawPlacement();
    if (p.smoothMove) {
        // Steps back from the origin point to the top-left corner: drawX 100, width 33 and offset
        // 2 at scale 2 give 2 * (100 - 16 - 2) = 164.
        x = scaleX * (p.drawX - rt::toInt(std::floor(p.cacheWidth * 0.5)) - p.currOffsetX);
        y = scaleY * (p.drawY - rt::toInt(std::floor(p.cacheHeight * 0.5)) - p.currOffsetY);
    } else {
        x = p.colX * scaleX;
        y = p.colY * scaleY;
    }
}

void G::translateToScreen() {
    drawActor = false;
    actor = nullptr;
    x = 0;
    y = 0;
}

void G::translate(rt::Float dx, rt::Float dy) {
    x += dx * scaleX;
    y += dy * scaleY;
}

void G::moveTo(rt::Float px, rt::Float py) {
    if (drawActor) {
        // Returns the pen to the actor's corner first; without this, repeated calls would add up.
        if (actor) translateToActor(actor);
        translate(px, py);
    } else {
        x = px * scaleX;
        y = py * scaleY;
    }
}

void G::setFont(const std::shared_ptr<models::Font>& f) {
    // A null font is ignored and the current one stays.
    if (f) font = f;
}

void G::resetFont() {
    font = defaultFont;
    // Taken anew because the engine scale may have changed since the font was made.
    defaultFont->fontScale = Engine::SCALE;
}

void G::resetGraphicsSettings() {
    alpha = 1;
    strokeSize = 0;
    fillColor = 0;
    strokeColor = 0;
    font = defaultFont;
}

rt::Int G::toARGB(rt::Int rgb, rt::Int a) {
    // Multiplying by 2^24 puts a into the top byte, unsigned because the product can pass the
    // signed range: a = 255 with rgb = 0 gives 0xFF000000. rgb needs a clear top byte, or it adds
    // to the alpha.
    return static_cast<rt::Int>(static_cast<uint32_t>(a) * 16777216u + static_cast<uint32_t>(rgb));
}

void G::startGraphics() {
    // endGraphics adds the same amount back, so the calls must be paired and the camera must not
    // move in between, or the pen drifts.
    if (cameraCorrected()) {
        x -= cameraX();
        y -= cameraY();
    }
    // A stroke size of 0 means no outline at all.
    if (strokeSize != 0) {
        target().lineStyle(strokeSize, static_cast<uint32_t>(strokeColor), alpha);
    } else {
        target().lineStyle();
    }
}

void G::endGraphics() {
    if (cameraCorrected()) {
        x += cameraX();
        y += cameraY();
    }
    // Switches the line off, since the image and text fills set no line style and would otherwise
    // be outlined.
    target().lineStyle();
}

void G::drawLine(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2) {
    startGraphics();
    target().moveTo(x + x1 * scaleX, y + y1 * scaleY);
    target().lineTo(x + x2 * scaleX, y + y2 * scaleY);
    endGraphics();
}

void G::drawRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h) {
    startGraphics();
    target().drawRect(x + rx * scaleX, y + ry * scaleY, w * scaleX, h * scaleY);
    endGraphics();
}

void G::fillRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h) {
    startGraphics();
    // The line style from startGraphics still holds, so a non-zero strokeSize outlines the filled
    // shape as well.
    target().beginFill(static_cast<uint32_t>(fillColor), alpha);
    target().drawRect(x + rx * scaleX, y + ry * scaleY, w * scaleX, h * scaleY);
    target().endFill();
    endGraphics();
}

void G::drawRoundRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h, rt::Float r) {
    startGraphics();
    target().drawRoundRect(x + rx * scaleX, y + ry * scaleY, w * scaleX, h * scaleY, r, r);
    endGraphics();
}

void G::fillRoundRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h, rt::Float r) {
    startGraphics();
    target().beginFill(static_cast<uint32_t>(fillColor), alpha);
    target().drawRoundRect(x + rx * scaleX, y + ry * scaleY, w * scaleX, h * scaleY, r, r);
    target().endFill();
    endGraphics();
}

void G::drawCircle(rt::Float cx, rt::Float cy, rt::Float r) {
    startGraphics();
    // The radius takes scaleX alone, which keeps the shape a circle.
    target().drawCircle(x + cx * scaleX, y + cy * scaleY, r * scaleX);
    endGraphics();
}

void G::fillCircle(rt::Float cx, rt::Float cy, rt::Float r) {
    startGraphics();
    target().beginFill(static_cast<uint32_t>(fillColor), alpha);
    target().drawCircle(x + cx * scaleX, y + cy * scaleY, r * scaleX);
    target().endFill();
    endGraphics();
}

void G::fillPixel(rt::Float px, rt::Float py) {
    startGraphics();
    // Drops the outline startGraphics may have set, so that only the square itself is painted.
    target().lineStyle();
    target().beginFill(static_cast<uint32_t>(fillColor), alpha);
    // Side and offset are cut to whole display pixels: at scale 1.5 the side is 1, and px = 3
    // gives an offset of 4.
    const rt::Int side = rt::toInt(Engine::SCALE);
    target().drawRect(x + rt::toInt(Engine::SCALE * px), y + rt::toInt(Engine::SCALE * py), side, side);
    target().endFill();
    endGraphics();
}

void G::beginDrawPolygon() {
    drawPoly = true;
    // The pen stays camera-corrected until endDrawingPolygon, so finish the polygon before any
    // other drawing call.
    startGraphics();
    target().moveTo(x, y);
    pointCounter = 0;
}

void G::beginFillPolygon() {
    // Makes addPointToPolygon open the fill at the first point, so a polygon without points never
    // opens one.
    drawPoly = false;
    startGraphics();
    target().moveTo(x, y);
    pointCounter = 0;
}

void G::addPointToPolygon(rt::Float px, rt::Float py) {
    const rt::Float cx = px * scaleX, cy = py * scaleY;
    if (pointCounter == 0) {
        // Stored relative to the pen; endDrawingPolygon adds x and y again when it closes the
        // outline.
        firstX = cx;
        firstY = cy;
        target().moveTo(x + cx, y + cy);
        if (!drawPoly) target().beginFill(static_cast<uint32_t>(fillColor), alpha);
    }
    ++pointCounter;
    target().lineTo(x + cx, y + cy);
}

void G::endDrawingPolygon() {
    // A closing line needs two points, while the fill must be ended from one point on, because the
    // first point opened it.
    if (pointCounter >= 2) target().lineTo(x + firstX, y + firstY);
    if (!drawPoly && pointCounter >= 1) target().endFill();
    endGraphics();
}

void G::placePoint(rt::Float px, rt::Float py) {
    // With x = 10, scale 2, px = 20 and a camera at 15, point.x becomes 10 + 40 - 15 = 35.
    point = {x + scaleX * px, y + scaleY * py};
    if (cameraCorrected()) {
        point.x -= cameraX();
        point.y -= cameraY();
    }
}

std::shared_ptr<platform::BitmapData> G::fadedImage(const std::shared_ptr<platform::BitmapData>& img) {
    // At full opacity the caller gets the image itself, not a copy, so the result must not be
    // drawn into.
    if (alpha == 1) return img;
    point2 = {0, 0};
    rect2 = {0, 0, double(img->width()), double(img->height())};
    // Fading works through a mask of one uniform alpha: 0.5 gives 127, which copyPixels applies to
    // every pixel of the copy.
    const auto maskColor = static_cast<uint32_t>(toARGB(0, rt::toInt(alpha * 255)));
    platform::BitmapData mask(img->width(), img->height(), true, maskColor);
    auto copy = std::make_shared<platform::BitmapData>(img->width(), img->height(), true, 0);
    copy->copyPixels(*img, rect2, point2, &mask, &point2, true);
    return copy;
}

void G::fillImage(const std::shared_ptr<platform::BitmapData>& img, rt::Float angle) {
    const double w = img->width(), h = img->height();
    // Without a turn mtx only shifts, so an upright rectangle at point covers the image exactly.
    if (angle == 0) {
        target().beginBitmapFill(img, &mtx);
        target().drawRect(point.x, point.y, w, h);
        target().endFill();
        return;
    }
    // The transparent border keeps the edge pixels, which a fill without repeat stretches outwards, clear. The
    // bordered copy is shifted so that the image itself stays at `point`, and its own turned outline is filled,
    // so the whole image shows wherever the turn takes it.
    auto bordered = std::make_shared<platform::BitmapData>(img->width() + 2, img->height() + 2, true, 0);
    bordered->copyPixels(*img, img->rect(), {1, 1});
    // The shift acts before mtx: the image's corner, at (1, 1) in the bordered copy, goes to (0,
    // 0) and from there to point.
    platform::Matrix m(1, 0, 0, 1, -1, -1);
    m.concat(mtx);
    target().beginBitmapFill(bordered, &m, false, Config::antialias);
    // The corners pass through the same matrix as the picture, so outline and picture turn
    // together.
    const platform::Point corners[4] = {m.transformPoint({0, 0}), m.transformPoint({w + 2, 0}),
                                        m.transformPoint({w + 2, h + 2}), m.transformPoint({0, h + 2})};
    target().moveTo(corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i) target().lineTo(corners[i].x, corners[i].y);
    target().lineTo(corners[0].x, corners[0].y);
    target().endFill();
}

void G::drawImage(const std::shared_ptr<platform::BitmapData>& img, rt::Float px, rt::Float py,
                  std::optional<rt::Float> angle) {
    if (!img) return;
    const rt::Float turn = angle.value_or(0);
    placePoint(px, py);
    mtx.identity();
    // Turning before moving makes the image's top-left corner the centre of the turn, and that
    // corner lands on point.
    mtx.rotate(turn);
    mtx.translate(point.x, point.y);
    fillImage(fadedImage(img), turn);
}

std::string G::getCacheKey(const std::string& text, const std::shared_ptr<models::Font>& f, rt::Float a) const {
    // A null font counts as the default one. Alpha, letter spacing and engine scale are part of
    // the key, so the same text drawn with another value gets a picture of its own.
    const models::Font& resource = f ? *f : *defaultFont;
    std::string key = text;
    key += ':';
    key += rt::intToString(resource.ID);
    key += ':';
    key += rt::floatToString(a);
    key += ':';
    key += rt::intToString(resource.letterSpacing);
    key += ':';
    key += rt::floatToString(Engine::SCALE);
    return key;
}

void G::drawString(const std::string& text, rt::Float px, rt::Float py) {
    if (!font) resetFont();
    placePoint(px, py);
    mtx.identity();
    mtx.translate(point.x, point.y);
    const std::string key = getCacheKey(text, font, alpha);
    std::shared_ptr<platform::BitmapData> img;
    if (auto entry = drawnStringCache->get(key)) {
        // Each use restores the full lifetime, so a string drawn between visits stays cached.
        entry->lifetime = CACHE_LIFETIME;
        img = entry->img;
    } else {
        const auto& bf = font->font;
        // Leaves without caching anything, so the next call tries the string again.
        if (!bf) return;
        const rt::Int width = bf->getTextWidth(text, font->letterSpacing, font->fontScale);
        const rt::Int height = rt::toInt(font->fontScale * bf->getFontHeight());
        if (width < 1 || height < 1) return;
        img = std::make_shared<platform::BitmapData>(width, height, true, 0);
        // Alpha is rendered into the picture, so the fill below does without fadedImage.
        bf->renderToImg(*img, text, 0, alpha, 0, 0, font->letterSpacing, font->fontScale, false);
        auto made = std::make_shared<TemporaryImage>();
        made->img = img;
        made->lifetime = CACHE_LIFETIME;
        drawnStringCache->set(key, made);
        drawnStringCacheKeys->push(key);
    }
    target().beginBitmapFill(img, &mtx, false, Config::antialias);
    target().drawRect(point.x, point.y, img->width(), img->height());
    target().endFill();
}

void G::visitStringCache() {
    auto& keys = drawnStringCacheKeys->items();
    // Runs from the end because a removed key is replaced by the last one, which has been visited
    // by then. With keys a, b, c and b expired, c is handled first, then moves into b's place, and
    // the loop goes on to a.
    for (std::size_t i = keys.size(); i-- > 0;) {
        auto entry = drawnStringCache->get(keys[i]);
        if (entry && --entry->lifetime > 0) continue;
        if (entry && entry->img) entry->img->dispose();
        // Must come before the next line overwrites the key.
        drawnStringCache->remove(keys[i]);
        keys[i] = std::move(keys.back());
        keys.pop_back();
    }
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::TemporaryImage)
    RT_FIELD(lifetime);
    RT_FIELD(img);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::graphics::G)
    RT_FIELD(defaultFont);
    RT_FIELD(x);
    RT_FIELD(y);
    RT_FIELD(scaleX);
    RT_FIELD(scaleY);
    RT_FIELD(alpha);
    RT_FIELD(strokeSize);
    RT_FIELD(fillColor);
    RT_FIELD(strokeColor);
    RT_FIELD(font);
    RT_FIELD(drawPoly);
    RT_FIELD(pointCounter);
    RT_FIELD(firstX);
    RT_FIELD(firstY);
    RT_FIELD(drawActor);
    RT_METHOD(translateToScreen);
    RT_METHOD(translate);
    RT_METHOD(moveTo);
    RT_METHOD(setFont);
    RT_METHOD(resetFont);
    RT_METHOD(resetGraphicsSettings);
    RT_METHOD(startGraphics);
    RT_METHOD(endGraphics);
    RT_METHOD(drawLine);
    RT_METHOD(drawRect);
    RT_METHOD(fillRect);
    RT_METHOD(drawRoundRect);
    RT_METHOD(fillRoundRect);
    RT_METHOD(drawCircle);
    RT_METHOD(fillCircle);
    RT_METHOD(fillPixel);
    RT_METHOD(beginDrawPolygon);
    RT_METHOD(beginFillPolygon);
    RT_METHOD(addPointToPolygon);
    RT_METHOD(endDrawingPolygon);
    RT_METHOD(drawImage);
    RT_METHOD(drawString);
    RT_METHOD(getCacheKey);
    RT_STATIC(drawnStringCache);
    RT_STATIC(drawnStringCacheKeys);
    RT_STATIC_METHOD(toARGB);
    RT_STATIC_METHOD(visitStringCache);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
