#pragma once

#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Types.h"
#include "tindral/graphics/AbstractAnimation.h"

namespace platform {
class BitmapFilter;
}

namespace tindral::models::actor {
class Animation;
}

namespace tindral::graphics {

// The bitmap that shows one animation of an actor, centred on its parent's origin, switching its picture from
// frame to frame. Unfiltered it shows the model's shared frame pictures; with a filter list it keeps filtered
// copies, each made the first time its frame is shown.
class BitmapAnimation : public platform::Bitmap, public AbstractAnimation {
public:
    RT_CLASS()

    using Filters = rt::Array<std::shared_ptr<platform::BitmapFilter>>;

    // A null model is "Null Object Reference".
    explicit BitmapAnimation(std::shared_ptr<models::actor::Animation> model);

    // Advances by at most one frame, on the model's shared clock when the model is synchronised and looping.
    void update(rt::Float elapsed) override;
    rt::Int getCurrentFrame() const override { return frameIndex; }
    rt::Int getNumFrames() const override { return numFrames; }
    // A frame out of range means 0; the frame clock restarts either way.
    void setFrame(rt::Int frame) override;
    bool isFinished() const override { return finished; }
    void activate() override {}
    void reset() override;
    // Paints the current frame into the context's target as G.drawImage paints an image.
    void draw(G& g, rt::Float px, rt::Float py, rt::Float angle, rt::Float alpha) override;
    std::shared_ptr<rt::Array<rt::Int>> getFrameDurations() const override { return durations; }
    void setFrameDurations(rt::Int time) override;
    // Gives the animation its own copy of the durations first.
    void setFrameDuration(rt::Int frame, rt::Int time) override;
    std::shared_ptr<platform::BitmapData> getCurrentImage() override;

    // The model's frames changed (reloaded, or at another scale): re-centres, drops the filtered copies and shows
    // the current frame.
    void framesUpdated();
    void updateBitmap();
    // The source run through the filters into bitmapData (made when null); an empty list copies the source.
    std::shared_ptr<platform::BitmapData> applyFilters(std::shared_ptr<platform::BitmapData> bitmapData,
                                                       const std::shared_ptr<platform::BitmapData>& source,
                                                       const std::shared_ptr<Filters>& filters);
    std::shared_ptr<Filters> get_filter() const { return filter; }
    std::shared_ptr<Filters> set_filter(std::shared_ptr<Filters> filters);

    std::shared_ptr<models::actor::Animation> model;
    rt::Int frameIndex = 0;
    rt::Float timer = 0;
    bool finished = false;
    std::shared_ptr<rt::Array<rt::Int>> durations;
    bool individualDurations = false;
    std::shared_ptr<std::vector<std::shared_ptr<platform::BitmapData>>> frames;
    rt::Int numFrames = 0;
    std::shared_ptr<Filters> filter;
    std::shared_ptr<std::vector<bool>> filteredFrames;

private:
    std::shared_ptr<platform::BitmapData> modelFrame(rt::Int index) const;
    void centre();
    void dropFilteredFrames();
};

}  // namespace tindral::graphics
