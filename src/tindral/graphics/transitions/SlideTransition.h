#pragma once

#include "platform/geom/Matrix.h"
#include "tindral/graphics/transitions/Transition.h"

namespace tindral::utils::motion {
class TweenFloat2;
}

namespace tindral::graphics::transitions {

// A still picture of the scene, taken at start, slides off the screen while the live scene slides in after it,
// edge to edge. The direction names where the new scene comes from ("up": from the top).
class SlideTransition : public Transition {
public:
    static inline const std::string SLIDE_UP = "up";
    static inline const std::string SLIDE_DOWN = "down";
    static inline const std::string SLIDE_LEFT = "left";
    static inline const std::string SLIDE_RIGHT = "right";

    SlideTransition(std::shared_ptr<platform::Sprite> sceneSpr, std::shared_ptr<platform::Shape> sceneCol,
                    rt::Float duration, const std::string& direction);

    void start() override;
    void cleanup() override;
    void update(rt::Float elapsed) override;
    void draw(const std::shared_ptr<platform::Graphics>& g) override;

    std::shared_ptr<platform::Sprite> sceneSpr;
    std::shared_ptr<platform::Shape> sceneCol;
    std::shared_ptr<platform::BitmapData> oldBitmap;
    std::shared_ptr<platform::BitmapData> newBitmap;
    std::shared_ptr<platform::BitmapData> drawBitmap;
    std::shared_ptr<platform::Graphics> graphics;
    platform::Matrix oldSceneMatrix;
    platform::Matrix newSceneMatrix;
    std::shared_ptr<utils::motion::TweenFloat2> osm_xy;
    std::shared_ptr<utils::motion::TweenFloat2> nsm_xy;
    rt::Float tx = 0;
    rt::Float ty = 0;
    std::shared_ptr<platform::Shape> rect;
};

}  // namespace tindral::graphics::transitions
