#pragma once

#include "tindral/graphics/transitions/ColoredTransition.h"

namespace tindral::graphics::transitions {

// The screen fills with a colour: a full-screen shape (overhanging by 4 pixels right and below) whose alpha runs
// from 0 to 1. Only the colour's low 24 bits count; the fill is opaque.
class FadeOutTransition : public ColoredTransition {
public:
    explicit FadeOutTransition(rt::Float duration, rt::Int color = DEFAULT_COLOR);

    void start() override;
    void cleanup() override;
    void update(rt::Float elapsed) override;

    std::shared_ptr<platform::Shape> rect;
    std::shared_ptr<utils::motion::TweenFloat> rectAlpha;

protected:
    // The shape's alpha at the start and at the end.
    void startFade(rt::Float from, rt::Float to);
};

}  // namespace tindral::graphics::transitions
