#pragma once

#include <memory>
#include <string>

#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class BitmapData;
class DisplayObject;
class Graphics;
class Shape;
class Sprite;
}  // namespace platform
namespace tindral::utils::motion {
class TweenFloat;
class TweenObject;
}  // namespace tindral::utils::motion

namespace tindral::graphics::transitions {

// A scene-change effect lasting `duration` seconds. A transition of length 0 is active and complete at once;
// the base start does nothing, so a plain transition of another length never becomes active. Each kind puts
// display objects of its own on the engine's transition layer in start and takes them off in cleanup, and is
// driven by one linear tween of duration × 1000 ms that calls stop when it ends.
class Transition : public rt::Object {
public:
    static inline const std::string IN = "in";
    static inline const std::string OUT = "out";
    static inline const std::string THROUGH = "through";

    explicit Transition(rt::Float duration = 0);

    virtual void start();
    virtual void cleanup();
    // elapsed: the logic step's length in ms.
    virtual void update(rt::Float elapsed);
    // The engine passes null; no kind reads it.
    virtual void draw(const std::shared_ptr<platform::Graphics>& g);

    void stop() { complete = true; }
    void reset() { complete = false; }
    void deactivate() { active = false; }
    bool isActive() const { return active; }
    bool isComplete() const { return complete; }
    rt::Float getDuration() const { return duration; }

    rt::Float duration;
    std::string direction;
    bool active;
    bool complete;

    // The screen in the transition layer's coordinates: Engine.screenWidth × SCALE by screenHeight × SCALE.
    static rt::Float screenW();
    static rt::Float screenH();

protected:
    // The tween's length in ms under the timing rule.
    rt::Int tweenMs() const;
    // A completion callback that calls stop without keeping the transition alive.
    rt::Function stopper();
    // Starts a linear TweenFloat from `from` to `to` that stops the transition when it ends.
    std::shared_ptr<utils::motion::TweenFloat> tweenFloat(rt::Float from, rt::Float to);
    static void addToLayer(const std::shared_ptr<platform::DisplayObject>& object);
    static void removeFromLayer(const std::shared_ptr<platform::DisplayObject>& object);
    // Takes the shape off the transition layer and drops it; nothing when it is gone already.
    static void takeOff(std::shared_ptr<platform::Shape>& shape);
    // Draws the engine's colour layer and then its scene sprite into the picture, each without a transform.
    static void pictureScene(platform::BitmapData& into, const std::shared_ptr<platform::DisplayObject>& colour,
                             const std::shared_ptr<platform::DisplayObject>& scene);
    static void pictureScene(platform::BitmapData& into);
    // Fills (0, 0, w, h) of g with the colour's low 24 bits, opaque.
    static void fillScreen(platform::Graphics& g, rt::Int color, rt::Float w, rt::Float h);
};

}  // namespace tindral::graphics::transitions
