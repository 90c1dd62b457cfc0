#include "tindral/models/background/ImageBackground.h"

#include "runtime/ClassBuilder.h"

namespace tindral::models::background {

ImageBackground::ImageBackground(rt::Int ID, rt::Int atlasID, std::string name,
                                 std::shared_ptr<rt::Array<rt::Int>> durations, rt::Float parallaxX,
                                 rt::Float parallaxY, bool repeats)
    : Resource(ID, std::move(name), atlasID),
      durations(durations ? std::move(durations) : std::make_shared<rt::Array<rt::Int>>()),
      parallaxX(parallaxX),
      parallaxY(parallaxY),
      repeats(repeats) {}

ScrollingBackground::ScrollingBackground(rt::Int ID, rt::Int atlasID, std::string name,
                                         std::shared_ptr<rt::Array<rt::Int>> durations, rt::Float parallaxX,
                                         rt::Float parallaxY, bool repeats, rt::Float xVelocity, rt::Float yVelocity)
    : ImageBackground(ID, atlasID, std::move(name), std::move(durations), parallaxX, parallaxY, repeats),
      xVelocity(xVelocity),
      yVelocity(yVelocity) {}

}  // namespace tindral::models::background

RT_CLASS_BEGIN(tindral::models::background::ImageBackground, "com.tindral.models.background.ImageBackground")
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(currFrame);
    RT_FIELD(currTime);
    RT_FIELD(durations);
    RT_FIELD(parallaxX);
    RT_FIELD(parallaxY);
    RT_FIELD(repeats);
    RT_FIELD(repeated);
    RT_FIELD(graphicsLoaded);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::models::background::ScrollingBackground, "com.tindral.models.background.ScrollingBackground")
    RT_PARENT(tindral::models::background::ImageBackground);
    RT_FIELD(xVelocity);
    RT_FIELD(yVelocity);
RT_CLASS_END()
