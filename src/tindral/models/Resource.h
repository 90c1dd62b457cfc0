#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace tindral::models {

// The base of every loadable asset of the game data. Its graphics (images, sounds, fonts) follow its atlas:
// loaded when the atlas is switched on, dropped when it is switched off.
class Resource : public rt::Object {
public:
    RT_CLASS()

    Resource() = default;
    Resource(rt::Int ID, std::string name, rt::Int atlasID);

    virtual void loadGraphics() {}
    virtual void unloadGraphics() {}
    // part: the piece of the resource to reload, -1 for all of it; the base reloads everything.
    virtual void reloadGraphics(rt::Int part);

    // The game model has this resource's atlas and it is active.
    bool isAtlasActive() const;

    std::string toString() const override { return sID; }

    rt::Int ID = 0;
    rt::Int atlasID = 0;
    std::string name;
    std::string sID;
};

}  // namespace tindral::models
