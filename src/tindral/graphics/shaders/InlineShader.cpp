#include "tindral/graphics/shaders/InlineShader.h"

namespace tindral::graphics::shaders {

InlineShader::InlineShader(const std::string& source) {
    makeModel(source, true);
}

}  // namespace tindral::graphics::shaders
