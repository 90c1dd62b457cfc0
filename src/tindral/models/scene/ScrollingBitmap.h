#pragma once

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/Class.h"
#include "runtime/Types.h"

namespace tindral::models::scene {

// A repeating or scrolling background picture: a 3 × 3 block of copies (one copy when it does not repeat) moved
// by parallax and by a constant velocity. It never redraws pixels; it only moves its bitmaps.
class ScrollingBitmap : public platform::Sprite {
public:
    RT_CLASS()

    ScrollingBitmap(const std::shared_ptr<platform::BitmapData>& picture, rt::Float xVelocity, rt::Float yVelocity,
                    rt::Float parallaxX = 0, rt::Float parallaxY = 0, rt::Int backgroundID = 0, bool repeats = true);

    // Once per logic step with the camera in screen pixels; elapsed is not used.
    void update(rt::Float cameraX, rt::Float cameraY, rt::Float elapsed);
    void resetPositions();
    void start() { running = true; }
    void stop() { running = false; }
    // image1 … image9 by number (1 … 9); null past the copies that exist.
    std::shared_ptr<platform::Bitmap> image(int n) const { return n >= 1 && n <= 9 ? images[n - 1] : nullptr; }

    std::shared_ptr<platform::Bitmap> images[9];
    rt::Float speed = 0;
    rt::Float curStep = 0;
    bool running = true;
    bool parallax = false;
    bool scrolling = false;
    rt::Float cacheWidth = 0;
    rt::Float cacheHeight = 0;
    rt::Float xP = 0;
    rt::Float yP = 0;
    rt::Float xPos = 0;
    rt::Float yPos = 0;
    rt::Float xVelocity = 0;
    rt::Float yVelocity = 0;
    rt::Float parallaxX = 0;
    rt::Float parallaxY = 0;
    rt::Int backgroundID = 0;
    bool repeats = true;
};

}  // namespace tindral::models::scene
