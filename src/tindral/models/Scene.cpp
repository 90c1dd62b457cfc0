#include "tindral/models/Scene.h"

#include "runtime/ClassBuilder.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/io/mbs/scene/MbsScene.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsReader.h"

namespace tindral::models {

void Scene::load() {
    const std::string path = "assets/data/scene-" + std::to_string(ID) + ".mbs";
    auto bytes = platform::Assets::getBytes(path);
    if (!bytes) throw rt::TextError("Missing scene file: " + path);
    auto reader = std::make_shared<::tindral::mbs::io::MbsReader>(io::mbs::Typedefs::get(), false, true);
    reader->readData(std::move(*bytes));
    auto record = ::tindral::mbs::io::mbsAs<io::mbs::scene::MbsScene>(reader->getRoot());
    if (!record) throw rt::TextError("No scene in " + path);
    sceneWidth = record->getWidth();
    sceneHeight = record->getHeight();
    tileWidth = record->getTileWidth();
    tileHeight = record->getTileHeight();
    gravityX = record->getGravityX();
    gravityY = record->getGravityY();
}

}  // namespace tindral::models

RT_CLASS_BEGIN(tindral::models::Scene, "com.tindral.models.Scene")
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_FIELD(sceneWidth);
    RT_FIELD(sceneHeight);
    RT_FIELD(tileWidth);
    RT_FIELD(tileHeight);
    RT_FIELD(gravityX);
    RT_FIELD(gravityY);
    RT_METHOD(load);
    RT_CONSTRUCTOR(rt::Int, std::string);
RT_CLASS_END()
