/*
 * Redraws the scene as square blocks whose size is tweened. start creates a source picture, a
 * display picture and the bitmap that shows the latter. Each draw captures the scene, samples one
 * colour per block and writes it straight into the display picture's memory. cleanup takes the
 * bitmap off the layer.
 */
#include "tindral/graphics/transitions/PixelizeTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "runtime/Number.h"
#include "tindral/utils/motion/TweenFloat.h"

namespace tindral::graphics::transitions {

// Sizes below 1 are raised to 1, since draw divides by the size.
PixelizeTransition::PixelizeTransition(rt::Float duration, rt::Int beginPixelSize, rt::Int endPixelSize)
    : Transition(duration), beginPixelSize(std::max<rt::Int>(1, beginPixelSize)),
      endPixelSize(std::max<rt::Int>(1, endPixelSize)) {}

void PixelizeTransition::start() {
    active = true;
    const rt::Int w = rt::toInt(screenW()), h = rt::toInt(screenH());
    srcImg = std::make_shared<platform::BitmapData>(w, h, true, 0xFFFFFFFF);
    displayImg = std::make_shared<platform::BitmapData>(w, h, true, 0xFFFFFFFF);
    pixelRect = platform::Rectangle{0, 0, 0, 0};
    displayBitmap = std::make_shared<platform::Bitmap>(displayImg);
    addToLayer(displayBitmap);
    pixelSizeTween = tweenFloat(beginPixelSize, endPixelSize);
}

void PixelizeTransition::draw(const std::shared_ptr<platform::Graphics>&) {
    if (!pixelSizeTween || !displayImg) return;
    const rt::Int size = std::max<rt::Int>(1, rt::toInt(pixelSizeTween->value));
    // Blocks of one pixel are the scene itself, so it is captured directly into the display
    // picture and the sampling is skipped.
    if (size == 1) {
        pictureScene(*displayImg);
        return;
    }
    pictureScene(*srcImg);
    const rt::Int w = displayImg->width(), h = displayImg->height();
    // Rounds up so the blocks cover the whole picture. At a width of 640 and a size of 48 this
    // gives 14 columns, 672 pixels wide, an overflow of 32.
    c = rt::toInt(std::ceil(rt::Float(w) / size));
    r = rt::toInt(std::ceil(rt::Float(h) / size));
    xOverflow = rt::toInt(rt::Float(c * size - w));
    yOverflow = rt::toInt(rt::Float(r * size - h));
    // Starts half the overflow outside the picture, at -16 in that example, so the blocks cut off
    // at opposite edges match.
    pixelRect = platform::Rectangle{-xOverflow * 0.5, -yOverflow * 0.5, rt::Float(size), rt::Float(size)};
    halfSize = rt::toInt(size * 0.5);

    // Straight into the picture's words: the whole image is rewritten every frame.
    uint32_t* out = displayImg->data();
    const int stride = displayImg->stride();
    const bool readable = srcImg->readable();
    for (rt::Int row = 0; row < r; ++row) {
        for (rt::Int col = 0; col < c; ++col) {
            // Samples near the block's centre: the first column reads x = 24 - 16 = 8. An
            // unreadable source gives 0, which is transparent.
            const uint32_t colour =
                readable ? srcImg->getPixel32(rt::toInt(halfSize + pixelRect.x), rt::toInt(halfSize + pixelRect.y)) : 0;
            const uint32_t premultiplied = platform::BitmapData::premultiply(colour);
            // Clips the block to the picture, as the writes below have no bounds check of their
            // own. The last column of the example spans 608 to 656 and is cut at 640.
            const int x0 = std::max(0, rt::toInt(pixelRect.x)), x1 = std::min(w, rt::toInt(pixelRect.x + pixelRect.width));
            const int y0 = std::max(0, rt::toInt(pixelRect.y)), y1 = std::min(h, rt::toInt(pixelRect.y + pixelRect.height));
            // The stride, not the width, steps from row to row, and the max keeps the end from
            // falling before the start.
            for (int py = y0; py < y1; ++py) std::fill(out + py * stride + x0, out + py * stride + std::max(x0, x1), premultiplied);
            pixelRect.x += size;
        }
        // Back to the left edge for the next row of blocks.
        pixelRect.x = -xOverflow * 0.5;
        pixelRect.y += size;
    }
    // The words were written directly, so the picture has to be told that its contents changed.
    displayImg->markDirty();
}

void PixelizeTransition::cleanup() {
    removeFromLayer(displayBitmap);
}

}  // namespace tindral::graphics::transitions
