#pragma once

#include <string>

#include "runtime/Class.h"
#include "runtime/Object.h"

namespace tindral::models {

// A scene of the game, known by its ID and name until it is loaded.
class Scene : public rt::Object {
public:
    RT_CLASS()

    Scene() = default;
    Scene(rt::Int ID, std::string name) : ID(ID), name(std::move(name)) {}

    // Reads the scene's record, "assets/data/scene-" + ID + ".mbs": here its size and gravity. Throws a text
    // error when the file is missing or holds no scene.
    void load();
    void unload() {}

    rt::Int ID = 0;
    std::string name;
    rt::Int sceneWidth = 0;
    rt::Int sceneHeight = 0;
    rt::Int tileWidth = 0;
    rt::Int tileHeight = 0;
    rt::Float gravityX = 0;
    rt::Float gravityY = 0;
};

}  // namespace tindral::models
