/*
 * Paints the plain backdrop of a scene, either one colour or a top-to-bottom gradient, into a
 * Graphics object. Both draw methods ignore the position they are given and fill from (0, 0).
 */
#include "tindral/models/background/ColorBackground.h"

#include <cmath>

#include "platform/display/Graphics.h"
#include "platform/geom/Matrix.h"
#include "runtime/ClassBuilder.h"

namespace tindral::models::background {

// WHITE is turned into a real colour here, while TRANSPARENT is kept as a marker for draw to
// recognise.
ColorBackground::ColorBackground(rt::Int color)
    : Resource(0, "Color Background", -1), bgColor(color == WHITE ? 0xFFFFFF : color) {}

void ColorBackground::draw(const std::shared_ptr<platform::Graphics>& g, rt::Int, rt::Int, rt::Int width,
                           rt::Int height) {
    // Must be tested before the mask below, which would turn -2 into the near-white 0xFFFFFE.
    if (bgColor == TRANSPARENT || !g) return;
    g->clear();
    g->beginFill(static_cast<uint32_t>(bgColor) & 0xFFFFFF, 1);
    g->drawRect(0, 0, width, height);
    g->endFill();
}

GradientBackground::GradientBackground(rt::Int topColor, rt::Int bottomColor)
    : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor) {}

void GradientBackground::draw(const std::shared_ptr<platform::Graphics>& g, rt::Int, rt::Int, rt::Int width,
                              rt::Int height) {
    if (!g) return;
    g->clear();
    platform::Matrix box;
    // The quarter turn makes the gradient run down instead of across, so topColor, at ratio 0,
    // lies at the top edge.
    box.createGradientBox(width, height, M_PI / 2);
    // Masking drops the bits above the 24 of RGB; both ends are fully opaque, and no value means
    // transparent here.
    g->beginGradientFill(platform::GradientType::LINEAR,
                         {static_cast<uint32_t>(topColor) & 0xFFFFFF, static_cast<uint32_t>(bottomColor) & 0xFFFFFF},
                         {1, 1}, {0, 255}, &box, platform::SpreadMethod::PAD);
    g->drawRect(0, 0, width, height);
    g->endFill();
}

}  // namespace tindral::models::background

RT_CLASS_BEGIN(tindral::models::background::ColorBackground)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(bgColor);
RT_CLASS_END()
RT_CLASS_BEGIN(tindral::models::background::GradientBackground)
    RT_PARENT(tindral::models::Resource);
    RT_FIELD(topColor);
    RT_FIELD(bottomColor);
RT_CLASS_END()
