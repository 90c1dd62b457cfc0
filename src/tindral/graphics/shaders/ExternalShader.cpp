#include "tindral/graphics/shaders/ExternalShader.h"

namespace tindral::graphics::shaders {

ExternalShader::ExternalShader(const std::string& name) {
    makeModel("assets/data/" + name, false);
}

}  // namespace tindral::graphics::shaders
