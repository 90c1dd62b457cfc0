/*
 * Translates blend-mode names into numbers through a map built once during static initialisation.
 */
#include "tindral/graphics/BlendModes.h"

#include "runtime/ClassBuilder.h"

namespace tindral::graphics {

namespace {

std::shared_ptr<rt::StringMap<rt::Int>> makeMap() {
    auto map = std::make_shared<rt::StringMap<rt::Int>>();
    // The numbers skip 7 and 13, so each is written out and not counted up.
    map->set("add", 0);
    map->set("alpha", 1);
    map->set("darken", 2);
    map->set("difference", 3);
    map->set("erase", 4);
    map->set("hardlight", 5);
    map->set("invert", 6);
    map->set("lighten", 8);
    map->set("multiply", 9);
    map->set("normal", 10);
    map->set("overlay", 11);
    map->set("screen", 12);
    map->set("subtract", 14);
    return map;
}

}  // namespace

const std::shared_ptr<rt::StringMap<rt::Int>> BlendModes::stringBlendMap = makeMap();

rt::Dynamic BlendModes::get(const std::string& name) {
    // Tells an unknown name apart from "add", whose number is 0: the one gives null, the other 0.
    if (!stringBlendMap->exists(name)) return rt::Dynamic();
    return rt::Dynamic(stringBlendMap->get(name));
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::BlendModes)
    RT_STATIC(stringBlendMap);
    RT_STATIC_METHOD(get);
RT_CLASS_END()
