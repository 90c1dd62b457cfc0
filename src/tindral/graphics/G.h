#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/graphics/DrawnActor.h"
#include "tindral/graphics/TemporaryImage.h"

namespace platform {
class BitmapData;
class Graphics;
}  // namespace platform

namespace tindral::models {
class Font;
}

namespace tindral::graphics {

// The immediate-mode drawing context handed to drawing listeners. It draws onto one Graphics target at a time
// (`graphics`), taking coordinates and sizes in scene pixels, multiplying them by its scale and adding its origin
// (the top-left corner of the actor drawn for, or of the screen). While drawing for an actor that is not anchored
// to the screen, positions are moved back by the camera. It keeps no list of what it drew.
//
// Texts are rendered once into images kept in a class-level cache; an image not drawn for five frames (five
// visitStringCache calls) is disposed.
class G : public rt::Object {
public:
    RT_CLASS()

    G();

    void translateToActor(const std::shared_ptr<DrawnActor>& actor);
    void translateToScreen();
    void translate(rt::Float dx, rt::Float dy);
    // Moves the origin (not the target's pen) to (x, y) from the actor's corner or the screen's.
    void moveTo(rt::Float px, rt::Float py);
    // A null font changes nothing.
    void setFont(const std::shared_ptr<models::Font>& f);
    void resetFont();
    void resetGraphicsSettings();
    static rt::Int toARGB(rt::Int rgb, rt::Int alpha);
    void startGraphics();
    void endGraphics();

    void drawLine(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2);
    void drawRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h);
    void fillRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h);
    void drawRoundRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h, rt::Float r);
    void fillRoundRect(rt::Float rx, rt::Float ry, rt::Float w, rt::Float h, rt::Float r);
    void drawCircle(rt::Float cx, rt::Float cy, rt::Float r);
    void fillCircle(rt::Float cx, rt::Float cy, rt::Float r);
    void fillPixel(rt::Float px, rt::Float py);
    void beginDrawPolygon();
    void beginFillPolygon();
    void addPointToPolygon(rt::Float px, rt::Float py);
    void endDrawingPolygon();
    // Top-left corner at the scaled point, at the image's own pixel size, turned by angle radians about that
    // corner. A missing image draws nothing.
    void drawImage(const std::shared_ptr<platform::BitmapData>& img, rt::Float px, rt::Float py,
                   std::optional<rt::Float> angle = std::nullopt);

    // Text in the current font at the context's alpha; nothing when the font has no bitmap font (yet).
    void drawString(const std::string& text, rt::Float px, rt::Float py);
    // text:ID:alpha:letterSpacing:SCALE.
    std::string getCacheKey(const std::string& text, const std::shared_ptr<models::Font>& f, rt::Float a) const;
    static void visitStringCache();
    // The cache outlives a reload of the game.
    static void resetStatics() {}

    // True when positions are corrected for the camera: drawing for an actor not anchored to the screen.
    bool cameraCorrected() const { return drawActor && (!actor || !actor->drawnOnHUD()); }

    static std::shared_ptr<rt::StringMap<std::shared_ptr<TemporaryImage>>> drawnStringCache;
    static std::shared_ptr<rt::Array<std::string>> drawnStringCacheKeys;

    std::shared_ptr<models::Font> defaultFont;
    std::shared_ptr<platform::Graphics> graphics;
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float scaleX = 1;
    rt::Float scaleY = 1;
    rt::Float alpha = 1;
    rt::Int strokeSize = 0;
    rt::Int fillColor = 0;
    rt::Int strokeColor = 0;
    std::shared_ptr<models::Font> font;
    platform::Matrix mtx;
    platform::Rectangle rect2;
    platform::Point point;
    platform::Point point2;
    bool drawPoly = false;
    rt::Int pointCounter = 0;
    rt::Float firstX = 0;
    rt::Float firstY = 0;
    bool drawActor = false;
    std::shared_ptr<DrawnActor> actor;

    // The engine's camera (its left and top edge in scene pixels times the scale).
    static rt::Float cameraX();
    static rt::Float cameraY();

    // The copy of the image faded by the context's alpha (img itself at alpha 1), as drawImage and the
    // animation bitmaps draw it.
    std::shared_ptr<platform::BitmapData> fadedImage(const std::shared_ptr<platform::BitmapData>& img);
    // Fills the image with `mtx` at `point` as drawImage does (the rotated case through a bordered copy, over the
    // copy's own turned outline).
    void fillImage(const std::shared_ptr<platform::BitmapData>& img, rt::Float angle);
    // `point` = the scaled point (px, py) of the origin, corrected for the camera.
    void placePoint(rt::Float px, rt::Float py);

private:
    // The drawing target; "Null Object Reference" before one is set.
    platform::Graphics& target();
};

}  // namespace tindral::graphics
