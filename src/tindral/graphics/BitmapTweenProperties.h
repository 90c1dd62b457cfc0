#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::utils::motion {
class TweenFloat;
class TweenFloat2;
}  // namespace tindral::utils::motion

namespace tindral::graphics {

class BitmapWrapper;

// The four tweens of an attached image (position, angle, alpha, scale), each writing its value to the image on
// every step. Rotation, alpha and scale act on the wrapper, not on the wrapped bitmap.
class BitmapTweenProperties : public rt::Object {
public:
    RT_CLASS()

    // The holder of the wrapper's tweens, their step callbacks attached. It and its tweens keep the wrapper
    // only weakly: the wrapper owns them.
    static std::shared_ptr<BitmapTweenProperties> create(const std::shared_ptr<BitmapWrapper>& bmp);
    BitmapTweenProperties();

    void pause();
    void unpause();
    // Stops the running ones; no callback runs.
    void cancel();
    void onUpdateXY();
    void onUpdateAngle();
    void onUpdateAlpha();
    void onUpdateScaleXY();

    std::shared_ptr<utils::motion::TweenFloat2> xy;
    std::shared_ptr<utils::motion::TweenFloat> angle;
    std::shared_ptr<utils::motion::TweenFloat> alpha;
    std::shared_ptr<utils::motion::TweenFloat2> scaleXY;
    std::weak_ptr<BitmapWrapper> bmp;
};

}  // namespace tindral::graphics
