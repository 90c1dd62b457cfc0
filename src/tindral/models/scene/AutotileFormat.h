#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Object.h"
#include "tindral/models/scene/Corners.h"

namespace tindral::models::scene {

// The layout shared by the autotiles of one kind: the corner combination (variant) shown for each of the 256
// neighbour-flag combinations.
class AutotileFormat : public rt::Object {
public:
    RT_CLASS()

    using CornersArray = rt::Array<std::shared_ptr<Corners>>;

    AutotileFormat() = default;
    // corners: entry i for flag combination i (0 to 255); equal objects are one variant.
    AutotileFormat(std::string name, rt::Int id, rt::Int tilesAcross, rt::Int tilesDown,
                   const std::shared_ptr<CornersArray>& corners);

    rt::Int autotileArrayLength = 0;
    rt::Int defaultAnimationIndex = 0;
    std::string name;
    rt::Int id = 0;
    rt::Int tilesAcross = 0;
    rt::Int tilesDown = 0;
    std::shared_ptr<rt::Array<rt::Int>> animIndex = std::make_shared<rt::Array<rt::Int>>();
    std::shared_ptr<CornersArray> animCorners = std::make_shared<CornersArray>();
};

}  // namespace tindral::models::scene
