/*
 * Cuts an animation's sheet into frames and runs a clock that everything showing the animation can
 * share. create builds the object, loads its pictures if the sprite's atlas is active, and lists
 * looping animations of several frames for updateAll to advance. Loading and unloading swap the
 * frames between real pictures and one common placeholder, while their number stays the same, so a
 * frame index stays valid either way.
 */
#include "tindral/models/actor/Animation.h"

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"
#include "tindral/Config.h"
#include "tindral/Data.h"
#include "tindral/Engine.h"
#include "tindral/graphics/GLUtil.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/GameModel.h"
#include "tindral/models/actor/Sprite.h"

namespace tindral::models::actor {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/models/actor/Animation", "com.tindral.models.actor.Animation"};

// The integer part of size / count; 0 when there is no count to divide by.
rt::Int cellSize(rt::Int size, rt::Int count) {
    // A sheet 100 wide with 3 frames across gives cells of 33; the last pixel column belongs to no
    // cell.
    return count > 0 ? rt::toInt(static_cast<rt::Float>(size) / count) : 0;
}

}  // namespace

// These are owning references: a listed animation lives at least until resetStatics.
std::vector<std::shared_ptr<Animation>> Animation::allAnimations;
std::shared_ptr<platform::BitmapData> Animation::UNLOADED;

std::shared_ptr<Animation> Animation::create(rt::Int animID, std::string animName,
                                             const std::shared_ptr<Sprite>& parent,
                                             std::shared_ptr<Hitboxes> simpleShapes,
                                             std::shared_ptr<Fixtures> physicsShapes, bool looping, bool sync,
                                             rt::Int imgWidth, rt::Int imgHeight, rt::Float originX, rt::Float originY,
                                             std::shared_ptr<rt::Array<rt::Int>> durations, rt::Int frameCount,
                                             rt::Int framesAcross, rt::Int framesDown) {
    auto a = std::make_shared<Animation>(animID, std::move(animName), parent, std::move(simpleShapes),
                                         std::move(physicsShapes), looping, sync, imgWidth, imgHeight, originX, originY,
                                         std::move(durations), frameCount, framesAcross, framesDown);
    // Without a sprite there is no atlas to ask and no sheet to name, so the animation is neither
    // loaded nor listed.
    if (!parent) return a;
    // With an inactive atlas the placeholders stay until loadGraphics is called.
    if (auto atlas = GameModel::get()->atlases->get(parent->atlasID); atlas && atlas->active) a->loadGraphics();
    // Reads the object's own count, which the constructor may have set to 0, so a rejected count
    // is not listed.
    if (a->looping && a->frameCount > 1) allAnimations.push_back(a);
    return a;
}

Animation::Animation(rt::Int animID, std::string animName, const std::shared_ptr<Sprite>& parent,
                     std::shared_ptr<Hitboxes> simpleShapes, std::shared_ptr<Fixtures> physicsShapes, bool looping,
                     bool sync, rt::Int imgWidth, rt::Int imgHeight, rt::Float originX, rt::Float originY,
                     std::shared_ptr<rt::Array<rt::Int>> durations, rt::Int frameCount, rt::Int framesAcross,
                     rt::Int framesDown)
    : animID(animID),
      animName(std::move(animName)),
      parent(parent),
      simpleShapes(simpleShapes ? std::move(simpleShapes) : std::make_shared<Hitboxes>()),
      physicsShapes(physicsShapes ? std::move(physicsShapes) : std::make_shared<Fixtures>()),
      looping(looping),
      sync(sync),
      durations(durations ? std::move(durations) : std::make_shared<rt::Array<rt::Int>>()),
      originX(originX),
      originY(originY),
      imgWidth(imgWidth),
      imgHeight(imgHeight),
      frameCount(frameCount),
      framesAcross(framesAcross),
      framesDown(framesDown),
      hasParent_(parent != nullptr) {
    // Made with the first animation and then shared by all; resetStatics leaves it in place.
    if (!UNLOADED) UNLOADED = std::make_shared<platform::BitmapData>(1, 1);
    if (frameCount < 0 || frameCount > MAX_FRAMES) {
        // The parameter animName has been moved from by now, so the text must use the member.
        rt::trace(HERE.at(0, "Animation"),
                  "Animation " + this->animName + " gives " + rt::intToString(frameCount) + " frames; it gets none.");
        this->frameCount = 0;
    }
    // Cell sizes are in unscaled pixels; loadGraphics multiplies them by Engine::SCALE.
    frameWidth = cellSize(imgWidth, framesAcross);
    frameHeight = cellSize(imgHeight, framesDown);
    if (!hasParent_) {
        // One placeholder, whatever frameCount says.
        frames.assign(1, UNLOADED);
        return;
    }
    fillPlaceholders();
}

void Animation::fillPlaceholders() {
    // Replaces whatever was there, so a failed load still leaves one entry per frame.
    frames.assign(static_cast<std::size_t>(frameCount), UNLOADED);
}

void Animation::loadGraphics() {
    // A second call after a successful load does nothing.
    if (graphicsLoaded || frameCount < 1) return;
    auto sprite = parent.lock();
    if (!sprite) return;
    // Sprite 12 with animation 3 reads "sprite-12-3.png" in the folder of the current image scale.
    const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/sprite-" + rt::intToString(sprite->ID) + "-" +
                             rt::intToString(animID) + ".png";
    if (frameCount == 1) {
        // The frame is the sheet itself, a picture of the animation's own.
        auto sheet = platform::Assets::getBitmapData(path, false);
        if (!sheet) {
            fillPlaceholders();
            return;
        }
        frames.assign(1, sheet);
    } else {
        // The frames only read the sheet: the decoded picture the platform keeps serves without a copy.
        auto sheet = platform::Assets::readBitmapData(path, false);
        if (!sheet) {
            fillPlaceholders();
            return;
        }
        // The column and row below are found by dividing by framesAcross, so a zero must stop
        // here.
        if (framesAcross <= 0 || framesDown <= 0) {
            rt::trace(HERE.at(0, "loadGraphics"),
                      "Animation " + animName + " of " + sprite->sID + " has no frames across or down.");
            fillPlaceholders();
            return;
        }
        const rt::Int w = rt::toInt(frameWidth * Engine::SCALE), h = rt::toInt(frameHeight * Engine::SCALE);
        // Frames are gathered aside and moved in only when all are cut, so an error halfway never
        // leaves a mixed set.
        std::vector<std::shared_ptr<platform::BitmapData>> cut;
        try {
            for (rt::Int i = 0; i < frameCount; ++i) {
                // Cells run left to right, then down: with 4 across, frame 5 is column 1, row 1,
                // which for 64-pixel cells starts at (64, 64).
                const rt::Int column = rt::imod(i, framesAcross), row = rt::idiv(i, framesAcross);
                // A cell inside the sheet shares its pixels until either changes; one that reaches past the
                // sheet's edge is a picture of the cell's size with the part inside copied.
                auto frame = platform::BitmapData::region(*sheet, column * w, row * h, w, h);
                if (!frame) {
                    frame = std::make_shared<platform::BitmapData>(w, h, true, 0);
                    frame->copyPixels(*sheet, platform::Rectangle(double(column) * w, double(row) * h, w, h),
                                      platform::Point(0, 0), nullptr, nullptr, false);
                }
                cut.push_back(std::move(frame));
            }
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(0, "loadGraphics"),
                      "Animation " + animName + " of " + sprite->sID + " cannot be cut: " + e.text);
            fillPlaceholders();
            return;
        }
        frames = std::move(cut);
    }
    // A sprite marked readableImages is left out, so this step does not touch its pictures.
    if (Config::disposeImages && !sprite->readableImages) {
        for (const auto& frame : frames) graphics::GLUtil::uploadTexture(frame, true);
    }
    // Reached only on success. The failing paths leave it false, so a later call tries again.
    graphicsLoaded = true;
}

void Animation::unloadGraphics() {
    if (!graphicsLoaded) return;
    for (auto& frame : frames) {
        // The placeholder is shared by other animations and must not be disposed; frames that are
        // no longer readable are skipped as well.
        if (frame && frame != UNLOADED && frame->readable()) frame->dispose();
        frame = UNLOADED;
    }
    graphicsLoaded = false;
}

bool Animation::checkImageReadable() {
    // The first frame answers for the whole animation.
    if (!frames.empty() && frames[0] && frames[0]->readable()) return true;
    std::string who;
    if (auto sprite = parent.lock()) {
        // Named after the resource just below the sprite, where the editor keeps the sprite's actor type.
        auto data = Data::get();
        // Sprite 8 is reported under the name of resource 7, or under its own name if no resource
        // is found there.
        const rt::Int below = sprite->ID - 1;
        auto resource =
            data && !data->recordTypeName(below).empty() ? data->resources->get(below).as<Resource>() : nullptr;
        who = resource ? resource->name : sprite->name;
    }
    rt::trace(HERE.at(203, "checkImageReadable"), "Can't get actor image with disposeImages enabled: " + who);
    return false;
}

void Animation::update(rt::Float elapsed) {
    sharedTimer += elapsed;
    if (frameCount <= 1) return;
    const rt::Float d = durations->get(sharedFrameIndex);
    // At most one frame passes per call, and the surplus is kept. With a duration of 100, a timer
    // of 90 and 130 elapsed, 220 becomes 120 and the index moves by one; the next call can step
    // again at once.
    if (sharedTimer > d) {
        sharedTimer -= d;
        ++sharedFrameIndex;
        // With 4 frames, index 4 goes back to 0 when looping and otherwise stays at 3.
        if (sharedFrameIndex >= frameCount) sharedFrameIndex = looping ? 0 : frameCount - 1;
    }
}

void Animation::updateAll(rt::Float elapsed) {
    // Size and element are read afresh on each pass, so an animation appended during the loop
    // would be reached too.
    for (std::size_t i = 0; i < allAnimations.size(); ++i) allAnimations[i]->update(elapsed);
}

void Animation::resetStatics() {
    // Releases the list's references; an animation held nowhere else is destroyed here.
    allAnimations.clear();
}

}  // namespace tindral::models::actor

// The frames, the parent and physicsShapes are not registered, so they cannot be reached by name
// through this table.
RT_CLASS_BEGIN(tindral::models::actor::Animation)
    RT_FIELD(animID);
    RT_FIELD(animName);
    RT_FIELD(simpleShapes);
    RT_FIELD(looping);
    RT_FIELD(sync);
    RT_FIELD(durations);
    RT_FIELD(frameWidth);
    RT_FIELD(frameHeight);
    RT_FIELD(originX);
    RT_FIELD(originY);
    RT_FIELD(sharedTimer);
    RT_FIELD(sharedFrameIndex);
    RT_FIELD(imgWidth);
    RT_FIELD(imgHeight);
    RT_FIELD(frameCount);
    RT_FIELD(framesAcross);
    RT_FIELD(framesDown);
    RT_FIELD(graphicsLoaded);
    RT_METHOD(checkImageReadable);
    RT_METHOD(update);
    RT_STATIC(UNLOADED);
    RT_STATIC_METHOD(updateAll);
    RT_STATIC_METHOD(resetStatics);
RT_CLASS_END()
