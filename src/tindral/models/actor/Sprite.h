#pragma once

#include <memory>
#include <string>

#include "runtime/Class.h"
#include "runtime/Map.h"
#include "runtime/Types.h"
#include "tindral/models/Resource.h"
#include "tindral/models/actor/Animation.h"

namespace tindral::models::actor {

// The picture side of an actor type: its animations by ID, one of them the default.
class Sprite : public Resource {
public:
    RT_CLASS()

    using Animations = rt::IntMap<std::shared_ptr<Animation>>;

    Sprite() = default;
    Sprite(rt::Int ID, rt::Int atlasID, std::string name, rt::Int defaultAnimation, bool readableImages);

    void loadGraphics() override;
    void unloadGraphics() override;
    // Reloads one animation (-1: all of them), then has every live actor of a type using this sprite refresh
    // its bitmaps.
    void reloadGraphics(rt::Int animID) override;

    // Frame size of the default animation in unscaled pixels; 0 without it.
    rt::Int get_width() const;
    rt::Int get_height() const;

    rt::Int defaultAnimation = 0;
    std::shared_ptr<Animations> animations = std::make_shared<Animations>();
    bool readableImages = false;
};

}  // namespace tindral::models::actor
