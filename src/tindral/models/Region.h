#pragma once

#include "tindral/models/Actor.h"

namespace tindral::models {

// An actor that senses others entering and leaving it. The engine updates every region once per logic step.
class Region : public Actor {
public:
    static constexpr rt::Int UNSET_ID = -1;

    void innerUpdate(rt::Float elapsed, bool hudCheck) override;
    // The contact listener and the simple collision report an actor entering and leaving.
    void addActor(const std::shared_ptr<Actor>& actor);
    void removeActor(const std::shared_ptr<Actor>& actor);
};

}  // namespace tindral::models
