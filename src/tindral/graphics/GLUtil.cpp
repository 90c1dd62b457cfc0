#include "tindral/graphics/GLUtil.h"

#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"

namespace tindral::graphics {

void GLUtil::uploadTexture(const std::shared_ptr<platform::BitmapData>& image, bool release) {
    if (image && release) image->makeUnreadable();
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::GLUtil, "com.tindral.graphics.GLUtil")
    RT_STATIC_METHOD(uploadTexture);
RT_CLASS_END()
