/*
 * Gives scene layers their shared state: identity, order, scroll factors and opacity, with alpha
 * and blend mode applied to the sprite on construction. Movement is left to subclasses.
 */
#include "tindral/models/scene/RegularLayer.h"

#include <algorithm>

#include "runtime/ClassBuilder.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::models::scene {

RegularLayer::RegularLayer(rt::Int ID, std::string layerName, rt::Int order, rt::Float scrollFactorX,
                           rt::Float scrollFactorY, rt::Float opacity, platform::BlendMode blendMode)
    : ID(ID),
      layerName(std::move(layerName)),
      order(order),
      scrollFactorX(scrollFactorX),
      scrollFactorY(scrollFactorY),
      opacity(opacity) {
    // The opacity field keeps the unclamped value: 1.5 gives alpha 1 but stays 1.5. The double
    // literals require rt::Float to be double.
    setAlpha(std::clamp(opacity, 0.0, 1.0));
    setBlendMode(blendMode);
}

void RegularLayer::updatePosition(rt::Float, rt::Float, rt::Float) {}

}  // namespace tindral::models::scene

// The registered name has a "layers" part that the C++ namespace lacks.
RT_CLASS_BEGIN_NAMED(tindral::models::scene::RegularLayer, "com.tindral.models.scene.layers.RegularLayer")
    RT_FIELD(ID);
    RT_FIELD(layerName);
    RT_FIELD(order);
    RT_FIELD(scrollFactorX);
    RT_FIELD(scrollFactorY);
    RT_FIELD(opacity);
    RT_FIELD(alphaTween);
RT_CLASS_END()
