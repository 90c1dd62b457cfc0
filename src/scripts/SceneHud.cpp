#include "scripts/SceneEvents_0.h"

#include "tindral/graphics/G.h"

namespace scripts {

void SceneEvents_0::draw(const std::shared_ptr<tindral::graphics::G>&, rt::Float, rt::Float) {}

}  // namespace scripts
