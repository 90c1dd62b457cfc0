#pragma once

#include "tindral/graphics/transitions/FadeOutTransition.h"

namespace tindral::graphics::transitions {

// A colour lifts off the screen: the fade-out's shape, its alpha running from 1 to 0.
class FadeInTransition : public FadeOutTransition {
public:
    explicit FadeInTransition(rt::Float duration, rt::Int color = DEFAULT_COLOR);

    void start() override;
};

}  // namespace tindral::graphics::transitions
