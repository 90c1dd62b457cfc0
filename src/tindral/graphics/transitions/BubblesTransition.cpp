/*
 * Covers or uncovers the screen with many circles that share one tweened radius. start fixes the
 * screen size, lays out the centres and works out the final radius, and it must run before draw,
 * which only reads them. For "in" the circles are filled with a fresh picture of the scene on
 * every draw; for "out" they are filled with the plain colour. cleanup removes the shape and stops
 * further drawing.
 */
#include "tindral/graphics/transitions/BubblesTransition.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/system/Random.h"
#include "runtime/Number.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

BubblesTransition::BubblesTransition(const std::string& direction, rt::Float duration, rt::Int numBubbles,
                                     rt::Int color)
    : ColoredTransition(direction, duration, color), numBubbles(numBubbles) {}

void BubblesTransition::start() {
    active = true;
    rect = std::make_shared<platform::Shape>();
    graphics = rect->graphics();
    screenWidth = rt::toInt(screenW());
    screenHeight = rt::toInt(screenH());
    if (direction == IN) fillScreen(*graphics, color, screenWidth, screenHeight);
    drawBitmap = std::make_shared<platform::BitmapData>(screenWidth, screenHeight);

    bubblePositions.clear();
    beginRadius = endRadius = 0;
    // A count below 1 (or an empty screen) lays out no grid at all, rather than cells of infinite size.
    if (numBubbles > 0 && screenWidth > 0 && screenHeight > 0) {
        const rt::Float ratio = rt::Float(screenWidth) / screenHeight;
        // Picks rows and columns in the screen's proportions so that their product is near
        // numBubbles. At 800 by 400 with 50 bubbles the ratio is 2, so rows = sqrt(25) = 5, cols =
        // 10 and the spacing is 80. The product can differ from the requested count, because both
        // are whole numbers.
        const rt::Int rows = rt::toInt(std::sqrt(numBubbles / ratio));
        const rt::Int cols = rt::toInt(rows * ratio);
        // Without a row there is no spacing to compute; the positions stay empty and the end
        // radius stays 0.
        if (rows > 0) {
            const rt::Float spacing = rt::Float(screenHeight) / rows;
            // Half of the excess goes to each side, which centres the grid: one 20 pixels wider
            // than the screen starts at -10, one 20 narrower at 10.
            const rt::Int excessX = rt::toInt(cols * spacing - screenWidth);
            const rt::Int excessY = rt::toInt(rows * spacing - screenHeight);
            rt::Float cellY = -excessY * 0.5;
            for (rt::Int row = 0; row < rows; ++row) {
                rt::Float cellX = -excessX * 0.5;
                for (rt::Int col = 0; col < cols; ++col) {
                    // Shifts the centre right and down from the cell's corner by whole pixels; a
                    // random value of 0.5 at spacing 80 gives floor(40.5) = 40.
                    const rt::Float jy = std::floor(platform::Random::next() * (spacing + 1));
                    const rt::Float jx = std::floor(platform::Random::next() * (spacing + 1));
                    bubblePositions.push_back(platform::Point{cellX + jx, cellY + jy});
                    cellX += spacing;
                }
                cellY += spacing;
            }
            // The cell's diagonal, rounded up: a spacing of 80 gives 114. A circle this large
            // covers its cell wherever in the cell its centre landed.
            endRadius = std::ceil(std::hypot(spacing, spacing));
        }
    }
    addToLayer(rect);
    radius = tweenFloat(beginRadius, endRadius);
}

void BubblesTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!graphics || !radius) return;
    graphics->clear();
    const uint32_t rgb = static_cast<uint32_t>(color) & 0xFFFFFF;
    if (direction == IN) {
        // The picture is refreshed before the circles use it as their fill, so the scene keeps
        // moving inside them.
        pictureScene(*drawBitmap);
        fillScreen(*graphics, color, screenWidth, screenHeight);
        // Each circle is a fill of its own, painted over the colour and over the circles before
        // it.
        for (const auto& p : bubblePositions) {
            graphics->beginBitmapFill(drawBitmap);
            graphics->drawCircle(p.x, p.y, radius->value);
            graphics->endFill();
        }
    } else if (direction == OUT) {
        for (const auto& p : bubblePositions) {
            graphics->beginFill(rgb, 1);
            graphics->drawCircle(p.x, p.y, radius->value);
            graphics->endFill();
        }
    }
}

void BubblesTransition::cleanup() {
    takeOff(rect);
    graphics = nullptr;
}

}  // namespace tindral::graphics::transitions
