#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Class.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Types.h"

namespace platform {
class Bitmap;
class Event;
}  // namespace platform

namespace tindral::models {

// A virtual analogue stick for touch screens: a ring and a knob on the engine's root sprite. A touch on it (a
// mouse press without touch support) is captured; the knob follows inside the ring and scripts read the
// deflection (0 to 1) and direction (degrees) by the joystick's id. A fixed joystick takes touches within its
// ring; a show-where-pressed one jumps to wherever a touch begins inside its region. The joystick sprite itself
// is never displayed.
class Joystick : public platform::Sprite {
public:
    RT_CLASS()

    static std::shared_ptr<rt::IntMap<std::shared_ptr<Joystick>>> joystickMap;
    static rt::Int fixedCenter;
    static rt::Int showWherePressed;
    static rt::Int viewOffsetX, viewOffsetY;
    static bool initialized;

    platform::Point center;
    rt::Float outerRadius = 0;
    rt::Float innerRadius = 0;
    platform::Rectangle joystickBounds;
    rt::Int joystickTouchID = -1;
    rt::Int id = 0;
    rt::Float joystickDistance = 0;
    rt::Float joystickDirection = 0;
    rt::Float joystickDefaultDirection = 0;
    rt::Int joystickType = 0;
    bool hideWhenReleased = false;
    std::shared_ptr<platform::Bitmap> outerImage, innerImage;
    rt::Float outerAlphaWhenReleased = 1, outerAlphaWhenPressed = 1;
    rt::Float innerAlphaWhenReleased = 1, innerAlphaWhenPressed = 1;
    bool isPressed = false;

    Joystick() = default;
    ~Joystick() override;

    void start();
    void stop();
    void onTouchBegin(const std::shared_ptr<platform::Event>& event);
    void onTouchMove(const std::shared_ptr<platform::Event>& event);
    void onTouchEnd(const std::shared_ptr<platform::Event>& event);
    void onMouseDown(const std::shared_ptr<platform::Event>& event);
    void onMouseMove(const std::shared_ptr<platform::Event>& event);
    void onMouseUp(const std::shared_ptr<platform::Event>& event);
    void onBegin(rt::Float x, rt::Float y, rt::Int touchID);
    void onMove(rt::Float x, rt::Float y, rt::Int touchID);
    void onEnd(rt::Float x, rt::Float y, rt::Int touchID);

    static void resetStatics();
    static void addJoystick(rt::Int id, rt::Float x, rt::Float y, std::optional<rt::Int> type = std::nullopt,
                            std::optional<rt::Float> regionX = std::nullopt,
                            std::optional<rt::Float> regionY = std::nullopt,
                            std::optional<rt::Float> regionWidth = std::nullopt,
                            std::optional<rt::Float> regionHeight = std::nullopt,
                            std::optional<bool> hideWhenReleased = std::nullopt);
    static void removeJoystick(rt::Int id);
    static rt::Float getJoystickDisDir(rt::Int id, bool distance = true);
    static void setJoystickCenter(rt::Int id, rt::Float x, rt::Float y);
    static rt::Float getJoystickCenter(rt::Int id, bool x = true);
    static void setJoystickRadius(rt::Int id, bool outer, rt::Float radius);
    // Note the flags: true gives the inner radius here, while setJoystickRadius(id, true, r) sets the outer one.
    static rt::Float getJoystickRadius(rt::Int id, bool inner = true);
    static void alwaysHideRJ(rt::Int id);
    static void setDefaultDirection(rt::Int id, rt::Float direction);
    static bool isJoystickPressed(rt::Int id);
    static void setTouchRegionForRJ(rt::Int id, rt::Float x = 0, rt::Float y = 0, rt::Float width = 0,
                                    rt::Float height = 0);
    static rt::Float getTouchRegionPropertyForRJ(rt::Int id, rt::Int property);
    static void setJoystickImage(rt::Int id, bool isOuter, const std::string& name);
    static void setJoystickAlpha(rt::Int id, bool isOuter = true, rt::Float alpha = 1.0, bool whenReleased = true);

    // The image file of a name at the engine scale: ".png" at 1, "@1.5x.png", "@2x.png", else "@4x.png".
    static std::string imagePath(const std::string& name);

private:
    // Places the knob centred on p and sets distance and direction from the stage point (x, y).
    void follow(rt::Float x, rt::Float y);
    void centreImages();
    void unlisten();
    static std::shared_ptr<Joystick> find(rt::Int id);

    struct Listening {
        std::string type;
        rt::Function listener;
    };
    std::vector<Listening> listening;
};

}  // namespace tindral::models
