#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::graphics {
class G;
}

namespace tindral::graphics::transitions {

// A scene-change effect lasting `duration` seconds. A transition of length 0 is active and complete at once.
class Transition : public rt::Object {
public:
    explicit Transition(rt::Float duration = 0);

    virtual void start();
    virtual void cleanup();
    virtual void update(rt::Float elapsed);
    virtual void draw(const std::shared_ptr<G>& g);

    bool isActive() const { return active; }
    bool isComplete() const { return complete; }
    void reset() { complete = false; }
    void deactivate() { active = false; }

    rt::Float duration;
    bool active;
    bool complete;
};

}  // namespace tindral::graphics::transitions
