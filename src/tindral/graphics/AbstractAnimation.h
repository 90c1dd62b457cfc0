/*
 * Declares the interface through which an animation is driven, queried and painted without knowing
 * its class. Time goes in through update, setFrame and reset force a frame, and draw or
 * getCurrentImage gives out the picture.
 */
#pragma once

#include <memory>

#include "runtime/Array.h"
#include "runtime/Types.h"

namespace platform {
class BitmapData;
}

namespace tindral::graphics {

class G;

// What every animation an actor shows offers.
class AbstractAnimation {
public:
    // Virtual, so that deleting through this interface runs the concrete class's destructor.
    virtual ~AbstractAnimation() = default;
    virtual void update(rt::Float elapsed) = 0;
    virtual rt::Int getCurrentFrame() const = 0;
    virtual rt::Int getNumFrames() const = 0;
    virtual void setFrame(rt::Int frame) = 0;
    virtual bool isFinished() const = 0;
    virtual void activate() = 0;
    virtual void reset() = 0;
    virtual void draw(G& g, rt::Float x, rt::Float y, rt::Float angle, rt::Float alpha) = 0;
    virtual std::shared_ptr<rt::Array<rt::Int>> getFrameDurations() const = 0;
    virtual void setFrameDurations(rt::Int time) = 0;
    virtual void setFrameDuration(rt::Int frame, rt::Int time) = 0;
    virtual std::shared_ptr<platform::BitmapData> getCurrentImage() = 0;
};

}  // namespace tindral::graphics
