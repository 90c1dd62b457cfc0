/*
 * Plays an actor's animation by swapping the picture of a display bitmap as time passes. update
 * moves frameIndex, by the model's shared clock or by its own timer against durations, and
 * updateBitmap turns frameIndex into a picture. That picture is the model's own frame or, with a
 * filter, a copy cached in frames and flagged in filteredFrames. set_filter allocates both caches,
 * so a filter has to be set through it and not by writing the field.
 */
#include "tindral/graphics/BitmapAnimation.h"

#include "platform/display/BitmapData.h"
#include "platform/filters/BitmapFilter.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/Config.h"
#include "tindral/Engine.h"
#include "tindral/graphics/G.h"
#include "tindral/models/actor/Animation.h"

namespace tindral::graphics {

namespace {

// Called within the base initialiser, which reads the model's frames before the constructor body
// could test the pointer.
std::shared_ptr<models::actor::Animation> checked(std::shared_ptr<models::actor::Animation> model) {
    if (!model) throw rt::TextError{"Null Object Reference"};
    return model;
}

}  // namespace

// The base is initialised before the model member, so m is still intact when its first frame is
// read; the move empties it only afterwards.
BitmapAnimation::BitmapAnimation(std::shared_ptr<models::actor::Animation> m)
    : platform::Bitmap(checked(m)->frames.empty() ? nullptr : m->frames[0]), model(std::move(m)) {
    centre();
    // The array is shared with the model, not copied. numFrames counts durations, not pictures,
    // which is why modelFrame checks its index against the pictures itself.
    durations = model->durations ? model->durations : std::make_shared<rt::Array<rt::Int>>();
    numFrames = durations->length();
    setSmoothing(Config::antialias);
    finished = numFrames < 2;
    updateBitmap();
}

void BitmapAnimation::centre() {
    // Half the frame size to the left and up puts the middle on the origin: a frame 40 wide at
    // scale 2 gives x = -40.
    setX(-model->frameWidth * 0.5 * Engine::SCALE);
    setY(-model->frameHeight * 0.5 * Engine::SCALE);
}

std::shared_ptr<platform::BitmapData> BitmapAnimation::modelFrame(rt::Int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= model->frames.size()) return nullptr;
    return model->frames[index];
}

void BitmapAnimation::updateBitmap() {
    if (!filter) {
        setBitmapData(modelFrame(frameIndex));
    } else {
        std::shared_ptr<platform::BitmapData> shown;
        if (frameIndex >= 0 && static_cast<std::size_t>(frameIndex) < frames->size()) {
            auto& slot = (*frames)[frameIndex];
            if (!(*filteredFrames)[frameIndex]) {
                // slot refers into the cache, so the copy is kept, and the flag spares the filters
                // when the frame comes round again.
                slot = applyFilters(slot, modelFrame(frameIndex), filter);
                (*filteredFrames)[frameIndex] = true;
            }
            shown = slot;
        }
        setBitmapData(shown);
    }
    setSmoothing(Config::antialias);
}

void BitmapAnimation::update(rt::Float elapsed) {
    // elapsed goes unused on this path, as the model keeps the time for all its synchronised
    // animations.
    if (model->sync && model->looping) {
        timer = model->sharedTimer;
        if (model->sharedFrameIndex == frameIndex) return;
        frameIndex = model->sharedFrameIndex;
        updateBitmap();
        return;
    }
    timer += elapsed;
    if (numFrames < 1) return;
    const rt::Int duration = durations->get(frameIndex);
    // The excess is carried over: with a duration of 100, a timer at 95 and 10 elapsed give 105,
    // so the next frame starts at 5. One duration is taken off per call, so a long step is caught
    // up over later calls.
    if (!(timer > duration)) return;
    timer -= duration;
    rt::Int next = frameIndex + 1;
    if (next >= numFrames) {
        if (model->looping) {
            next = 0;
        } else {
            // The last frame stays up: next equals frameIndex, and the return below skips the
            // redraw.
            finished = true;
            next = frameIndex;
        }
    }
    if (next == frameIndex) return;
    frameIndex = next;
    updateBitmap();
}

void BitmapAnimation::setFrame(rt::Int frame) {
    if (frame < 0 || frame >= numFrames) frame = 0;
    if (frame != frameIndex) {
        frameIndex = frame;
        updateBitmap();
    }
    finished = false;
    timer = 0;
}

void BitmapAnimation::reset() {
    frameIndex = 0;
    timer = 0;
    finished = false;
    // Unlike setFrame, this refreshes the picture even when frame 0 is already showing.
    updateBitmap();
}

void BitmapAnimation::setFrameDurations(rt::Int time) {
    // A new array leaves the model's shared one untouched.
    durations = std::make_shared<rt::Array<rt::Int>>(std::vector<rt::Int>(durations->items().size(), time));
    individualDurations = true;
}

void BitmapAnimation::setFrameDuration(rt::Int frame, rt::Int time) {
    if (!individualDurations) {
        durations = durations->copy();
        individualDurations = true;
    }
    // A frame out of range changes no duration, though the private copy has been made by then.
    if (frame >= 0 && frame < durations->length()) durations->set(frame, time);
}

std::shared_ptr<platform::BitmapData> BitmapAnimation::getCurrentImage() {
    if (Config::disposeImages && !model->checkImageReadable()) return models::actor::Animation::UNLOADED;
    return bitmapData();
}

void BitmapAnimation::draw(G& g, rt::Float px, rt::Float py, rt::Float angle, rt::Float) {
    if (Config::disposeImages && !model->checkImageReadable()) return;
    auto img = bitmapData();
    if (!img) return;
    // placePoint comes first because it fills g.point, from which the matrix and fillImage take
    // the position. The unnamed alpha argument is ignored; fadedImage uses the context's alpha.
    g.placePoint(px, py);
    g.mtx.identity();
    g.mtx.rotate(angle);
    g.mtx.translate(g.point.x, g.point.y);
    g.fillImage(g.fadedImage(img), angle);
}

void BitmapAnimation::dropFilteredFrames() {
    // Both vectors get the same size, because updateBitmap checks the index against frames alone
    // and then uses it on filteredFrames too.
    filteredFrames = std::make_shared<std::vector<bool>>(numFrames > 0 ? numFrames : 0, false);
    frames = std::make_shared<std::vector<std::shared_ptr<platform::BitmapData>>>(numFrames > 0 ? numFrames : 0);
}

std::shared_ptr<BitmapAnimation::Filters> BitmapAnimation::set_filter(std::shared_ptr<Filters> filters) {
    filter = filters;
    // Must precede updateBitmap, which would otherwise look for the frame among copies made with
    // the previous filters.
    dropFilteredFrames();
    updateBitmap();
    return filters;
}

void BitmapAnimation::framesUpdated() {
    centre();
    // Filtered copies of the old frames would keep showing their old size and content.
    dropFilteredFrames();
    updateBitmap();
}

std::shared_ptr<platform::BitmapData> BitmapAnimation::applyFilters(std::shared_ptr<platform::BitmapData> bitmapData,
                                                                    const std::shared_ptr<platform::BitmapData>& source,
                                                                    const std::shared_ptr<Filters>& filters) {
    if (!source) return bitmapData;
    if (!bitmapData) bitmapData = std::make_shared<platform::BitmapData>(source->width(), source->height(), true, 0);
    const platform::Point zero;
    bool filtered = false;
    std::shared_ptr<platform::BitmapData> current = source;
    // The first filter reads the source and each later one the result so far, so their effects add
    // up. The output goes into bitmapData because the source is the model's shared picture.
    for (const auto& f : *filters) {
        if (!f) continue;
        bitmapData->applyFilter(*current, current->rect(), zero, *f);
        current = bitmapData;
        filtered = true;
    }
    // With no filter the frame itself shows, not an empty picture.
    if (!filtered) bitmapData->copyPixels(*source, source->rect(), zero);
    return bitmapData;
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::BitmapAnimation)
    RT_FIELD(model);
    RT_FIELD(frameIndex);
    RT_FIELD(timer);
    RT_FIELD(finished);
    RT_FIELD(durations);
    RT_FIELD(individualDurations);
    RT_FIELD(numFrames);
    RT_METHOD(update);
    RT_METHOD(getCurrentFrame);
    RT_METHOD(getNumFrames);
    RT_METHOD(setFrame);
    RT_METHOD(isFinished);
    RT_METHOD(activate);
    RT_METHOD(reset);
    RT_METHOD(getFrameDurations);
    RT_METHOD(setFrameDurations);
    RT_METHOD(setFrameDuration);
    RT_METHOD(getCurrentImage);
    RT_METHOD(framesUpdated);
    RT_METHOD(updateBitmap);
    RT_PROPERTY(filter);
    RT_CONSTRUCTOR(std::shared_ptr<tindral::models::actor::Animation>);
RT_CLASS_END()
