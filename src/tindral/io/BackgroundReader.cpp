/*
 * Builds a background from its record, choosing the scrolling kind when it moves and the plain
 * image kind otherwise. Both get the same frame durations, parallax factors and repeat flag. A
 * record of another type gives null.
 */
#include "tindral/io/BackgroundReader.h"

#include "tindral/io/mbs/MbsBackground.h"
#include "tindral/models/background/ImageBackground.h"

namespace tindral::io {

using models::background::ImageBackground;
using models::background::ScrollingBackground;

bool BackgroundReader::accepts(const std::string& typeName) {
    return typeName == "MbsBackground";
}

std::shared_ptr<models::Resource> BackgroundReader::read(const std::shared_ptr<::tindral::mbs::io::MbsObject>& record) {
    auto r = std::dynamic_pointer_cast<mbs::MbsBackground>(record);
    if (!r) return nullptr;
    const rt::Float xVelocity = r->getXVelocity(), yVelocity = r->getYVelocity();
    const rt::Float parallaxX = r->getXParallaxFactor(), parallaxY = r->getYParallaxFactor();
    const rt::Int numFrames = r->getNumFrames();
    const bool repeats = r->getRepeats();
    auto durations = std::make_shared<rt::Array<rt::Int>>();
    // Without frames the stored durations are not read and the array stays empty. Otherwise the
    // list's own length decides: 3 frames with 2 stored durations give 2 entries.
    if (numFrames > 0) {
        auto list = r->getDurations();
        for (rt::Int i = 0, n = list->length(); i < n; ++i) durations->push(list->readInt());
    }
    // One moving axis is enough, in either direction: velocities 0 and -5 make a scrolling
    // background.
    if (xVelocity != 0 || yVelocity != 0) {
        return std::make_shared<ScrollingBackground>(r->getId(), r->getAtlasID(), r->getName(), durations, parallaxX,
                                                     parallaxY, repeats, xVelocity, yVelocity);
    }
    return std::make_shared<ImageBackground>(r->getId(), r->getAtlasID(), r->getName(), durations, parallaxX, parallaxY,
                                             repeats);
}

}  // namespace tindral::io
