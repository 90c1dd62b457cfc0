#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/render/Frame.h"

namespace platform {

// A frame's pixel without its alpha, for exact colour checks.
inline std::uint32_t rgb(const Frame& f, int x, int y) {
    return f.pixel(x, y) & 0xFFFFFF;
}

// A game's picture as the frame-layout tests draw it in root pixels (80 by 130): five rotated, scaled,
// translucent copies of one picture on a diagonal.
inline void addRotatedSprites(Sprite& root, const std::shared_ptr<BitmapData>& picture) {
    for (int i = 0; i < 5; ++i) {
        auto b = std::make_shared<Bitmap>(picture);
        b->setX(7 + 11 * i);
        b->setY(9 + 13 * i);
        b->setScaleX(4);
        b->setScaleY(4);
        b->setRotation(17.0 * i);
        b->setAlpha(0.85);
        root.addChild(b);
    }
}

}  // namespace platform
