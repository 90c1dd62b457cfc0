#pragma once

#include "tindral/graphics/transitions/Transition.h"

namespace tindral::graphics::transitions {

// A still picture of `oldImg` (the script API passes the engine's root), taken at start, fades away over the
// live scene.
class CrossfadeTransition : public Transition {
public:
    CrossfadeTransition(std::shared_ptr<platform::Sprite> oldImg, rt::Float duration);

    void start() override;
    void cleanup() override;
    void update(rt::Float elapsed) override;

    std::shared_ptr<platform::Sprite> oldImg;
    std::shared_ptr<platform::BitmapData> bitmap;
    std::shared_ptr<platform::Shape> rect;
    std::shared_ptr<utils::motion::TweenFloat> rectAlpha;
};

}  // namespace tindral::graphics::transitions
