/*
 * Builds a pass from a shader file, passing false to makeModel so that the string is read as a
 * name.
 */
#include "tindral/graphics/shaders/ExternalShader.h"

#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

ExternalShader::ExternalShader(const std::string& name) {
    makeModel("assets/data/" + name, false);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::ExternalShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_CONSTRUCTOR(std::string);
RT_CLASS_END()
