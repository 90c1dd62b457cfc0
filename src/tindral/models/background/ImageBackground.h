#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"

namespace tindral::models::background {

// A background picture resource: its frame durations, the parallax it asks for and whether it repeats. Its
// pictures are loaded by the scene's background layers.
class ImageBackground : public Resource {
public:
    RT_CLASS()

    ImageBackground() = default;
    ImageBackground(rt::Int ID, rt::Int atlasID, std::string name, std::shared_ptr<rt::Array<rt::Int>> durations,
                    rt::Float parallaxX, rt::Float parallaxY, bool repeats);

    rt::Int currFrame = 0;
    rt::Float currTime = 0;
    std::shared_ptr<rt::Array<rt::Int>> durations;
    rt::Float parallaxX = 0;
    rt::Float parallaxY = 0;
    bool repeats = false;
    bool repeated = false;
    bool graphicsLoaded = false;
};

// A background that scrolls by a constant velocity.
class ScrollingBackground : public ImageBackground {
public:
    RT_CLASS()

    ScrollingBackground() = default;
    ScrollingBackground(rt::Int ID, rt::Int atlasID, std::string name, std::shared_ptr<rt::Array<rt::Int>> durations,
                        rt::Float parallaxX, rt::Float parallaxY, bool repeats, rt::Float xVelocity,
                        rt::Float yVelocity);

    rt::Float xVelocity = 0;
    rt::Float yVelocity = 0;
};

}  // namespace tindral::models::background
