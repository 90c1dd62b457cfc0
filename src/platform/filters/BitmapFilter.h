#pragma once

#include <cstdint>
#include <memory>

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform {

// A filter the renderer runs over the pixels of a display object, or BitmapData::applyFilter over a picture.
class BitmapFilter : public rt::Object {
public:
    ~BitmapFilter() override;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // Filters premultiplied 0xAARRGGBB pixels in place; stride in 32-bit words.
    virtual void apply(uint32_t* pixels, int width, int height, int stride) const = 0;
    // The area the output covers for a given input area (colour filters keep it).
    virtual Rectangle outputRect(const Rectangle& input) const { return input; }
};

}  // namespace platform
