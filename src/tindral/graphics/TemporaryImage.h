#pragma once

#include <memory>

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace platform {
class BitmapData;
}

namespace tindral::graphics {

// One rendered text of the drawing context's cache: the image and the frames it has left.
class TemporaryImage : public rt::Object {
public:
    RT_CLASS()

    rt::Int lifetime = 0;
    std::shared_ptr<platform::BitmapData> img;
};

}  // namespace tindral::graphics
