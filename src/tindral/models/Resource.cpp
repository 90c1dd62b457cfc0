/*
 * Builds a resource's identity, reloads its graphics and checks its atlas, with the members
 * registered for reflection.
 */
#include "tindral/models/Resource.h"

#include "runtime/ClassBuilder.h"
#include "tindral/models/Atlas.h"
#include "tindral/models/GameModel.h"

namespace tindral::models {

// ID 12 and name Hero give sID "12,Hero"; it reads this->name because the parameter has been moved
// from.
Resource::Resource(rt::Int ID, std::string name, rt::Int atlasID)
    : ID(ID), atlasID(atlasID), name(std::move(name)), sID(std::to_string(ID) + "," + this->name) {}

void Resource::reloadGraphics(rt::Int) {
    unloadGraphics();
    loadGraphics();
}

// An atlas the model lacks counts as inactive.
bool Resource::isAtlasActive() const {
    auto atlas = GameModel::get()->atlases->get(atlasID);
    return atlas && atlas->active;
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Resource)
    RT_FIELD(ID);
    RT_FIELD(atlasID);
    RT_FIELD(name);
    RT_FIELD(sID);
    RT_METHOD(loadGraphics);
    RT_METHOD(unloadGraphics);
    RT_METHOD(reloadGraphics);
    RT_METHOD(isAtlasActive);
    RT_METHOD(toString);
    RT_CONSTRUCTOR(rt::Int, std::string, rt::Int);
RT_CLASS_END()
