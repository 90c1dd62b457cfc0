/*
 * Builds a pass from fragment text given at run time, passing true to makeModel so the string is
 * taken as source.
 */
#include "tindral/graphics/shaders/InlineShader.h"

#include "runtime/ClassBuilder.h"

namespace tindral::graphics::shaders {

InlineShader::InlineShader(const std::string& source) {
    makeModel(source, true);
}

}  // namespace tindral::graphics::shaders

RT_CLASS_BEGIN(tindral::graphics::shaders::InlineShader)
    RT_PARENT(tindral::graphics::shaders::BasicShader);
    RT_CONSTRUCTOR(std::string);
RT_CLASS_END()
