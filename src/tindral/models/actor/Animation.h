#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Types.h"
#include "tindral/models/collision/Hitbox.h"
#include "tindral/physics/B2FixtureDef.h"

namespace platform {
class BitmapData;
}

namespace tindral::models::actor {

class Sprite;

// One animation of a sprite: a sheet cut into equal frames, their display times, the origin, the collision
// shapes shown with it, and a clock that every actor showing a synchronised animation shares.
//
// Made through create (it registers the animation with the shared clock). Frames hold the shared placeholder
// (UNLOADED) until the sheet is loaded.
class Animation : public rt::Object {
public:
    RT_CLASS()

    using Hitboxes = rt::IntMap<std::shared_ptr<collision::Hitbox>>;
    using Fixtures = rt::IntMap<std::shared_ptr<physics::B2FixtureDef>>;

    // More frames than this are damage, not a sheet.
    static constexpr rt::Int MAX_FRAMES = 4096;

    // The looping animations of more than one frame, advanced by updateAll.
    static std::vector<std::shared_ptr<Animation>> allAnimations;
    // The 1 x 1 picture of every frame not loaded (the platform's default: opaque white).
    static std::shared_ptr<platform::BitmapData> UNLOADED;

    static std::shared_ptr<Animation> create(rt::Int animID, std::string animName,
                                             const std::shared_ptr<Sprite>& parent,
                                             std::shared_ptr<Hitboxes> simpleShapes,
                                             std::shared_ptr<Fixtures> physicsShapes, bool looping, bool sync,
                                             rt::Int imgWidth, rt::Int imgHeight, rt::Float originX, rt::Float originY,
                                             std::shared_ptr<rt::Array<rt::Int>> durations, rt::Int frameCount,
                                             rt::Int framesAcross, rt::Int framesDown);
    // Advances the shared clock of every registered animation once.
    static void updateAll(rt::Float elapsed);
    static void resetStatics();

    // Use create.
    Animation(rt::Int animID, std::string animName, const std::shared_ptr<Sprite>& parent,
              std::shared_ptr<Hitboxes> simpleShapes, std::shared_ptr<Fixtures> physicsShapes, bool looping, bool sync,
              rt::Int imgWidth, rt::Int imgHeight, rt::Float originX, rt::Float originY,
              std::shared_ptr<rt::Array<rt::Int>> durations, rt::Int frameCount, rt::Int framesAcross,
              rt::Int framesDown);

    // Cuts "assets/graphics/<IMG_BASE>/sprite-<sprite ID>-<animID>.png" into frames. A missing sheet, or one
    // that cannot be cut (no frames across or down, a size the platform refuses), leaves the placeholders.
    void loadGraphics();
    void unloadGraphics();
    // The first frame can still be read; otherwise traced.
    bool checkImageReadable();
    // Advances the shared clock by elapsed ms, by one frame at most.
    void update(rt::Float elapsed);

    std::shared_ptr<Sprite> getParent() const { return parent.lock(); }

    rt::Int animID = 0;
    std::string animName;
    // The owning sprite (it owns its animations).
    std::weak_ptr<Sprite> parent;
    std::shared_ptr<Hitboxes> simpleShapes;
    std::shared_ptr<Fixtures> physicsShapes;
    bool looping = false;
    bool sync = false;
    std::shared_ptr<rt::Array<rt::Int>> durations;
    std::vector<std::shared_ptr<platform::BitmapData>> frames;
    rt::Int frameWidth = 0;
    rt::Int frameHeight = 0;
    rt::Float originX = 0;
    rt::Float originY = 0;
    rt::Float sharedTimer = 0;
    rt::Int sharedFrameIndex = 0;
    rt::Int imgWidth = 0;
    rt::Int imgHeight = 0;
    rt::Int frameCount = 0;
    rt::Int framesAcross = 0;
    rt::Int framesDown = 0;
    bool graphicsLoaded = false;

private:
    bool hasParent_ = false;
    void fillPlaceholders();
};

}  // namespace tindral::models::actor
