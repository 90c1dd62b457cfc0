/*
 * Passes graphics loading and unloading on to a sprite's animations and takes the sprite's size
 * from the default one. A reload first renews the animations' frames, then goes through the
 * engine's actors so that those showing this sprite pick up the new bitmaps.
 */
#include "tindral/models/actor/Sprite.h"

#include "runtime/ClassBuilder.h"
#include "tindral/Engine.h"
#include "tindral/models/Actor.h"
#include "tindral/models/actor/ActorType.h"
#include "tindral/models/actor/Animation.h"

namespace tindral::models::actor {

Sprite::Sprite(rt::Int ID, rt::Int atlasID, std::string name, rt::Int defaultAnimation, bool readableImages)
    : Resource(ID, std::move(name), atlasID), defaultAnimation(defaultAnimation), readableImages(readableImages) {}

void Sprite::loadGraphics() {
    for (const auto& a : animations->values()) {
        if (a) a->loadGraphics();
    }
}

void Sprite::unloadGraphics() {
    for (const auto& a : animations->values()) {
        if (a) a->unloadGraphics();
    }
}

void Sprite::reloadGraphics(rt::Int animID) {
    if (animID == -1) {
        unloadGraphics();
        loadGraphics();
    } else if (auto a = animations->get(animID)) {
        // Unloading comes first so that the load starts from placeholders. An unknown ID reloads
        // nothing here, yet the actors below are still told.
        a->unloadGraphics();
        a->loadGraphics();
    }
    // Without a running engine there are no actors to refresh, and the reload ends here.
    if (!Engine::engine || !Engine::engine->allActors) return;
    for (const auto& actor : Engine::engine->allActors->values()) {
        // Actors are matched by their type's spriteID, not by a pointer to this sprite; dead and
        // recycled ones are skipped.
        if (actor && !actor->dead && !actor->recycled && actor->type && actor->type->spriteID == ID) {
            actor->reloadAnimationGraphics(animID);
        }
    }
}

// Read from the animation at each call, so a change of defaultAnimation shows at once.
rt::Int Sprite::get_width() const {
    auto a = animations->get(defaultAnimation);
    return a ? a->frameWidth : 0;
}

rt::Int Sprite::get_height() const {
    auto a = animations->get(defaultAnimation);
    return a ? a->frameHeight : 0;
}

}  // namespace tindral::models::actor

RT_CLASS_BEGIN(tindral::models::actor::Sprite)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(defaultAnimation);
    RT_FIELD(animations);
    RT_FIELD(readableImages);
    RT_READONLY_PROPERTY(width);
    RT_READONLY_PROPERTY(height);
RT_CLASS_END()
