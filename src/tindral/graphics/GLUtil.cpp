/*
 * Turns the reported texture limit into a stored size cap and gives up the readable memory of
 * images that are only drawn. initialize runs its query once, and limitFor turns the answer into
 * textureMaxSize. resetStatics clears the result and the flag together, so the next initialize
 * asks again.
 */
#include "tindral/graphics/GLUtil.h"

#include <algorithm>
#include <cstring>

#include "platform/app/App.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

namespace tindral::graphics {

namespace {
constexpr rt::TracePlace HERE{"com/tindral/graphics/GLUtil", "com.tindral.graphics.GLUtil"};
}

std::optional<rt::Int> GLUtil::textureMaxSize;
bool GLUtil::initialized = false;

void GLUtil::resetStatics() {
    textureMaxSize.reset();
    initialized = false;
}

// A reported 16384 halves to 8192 and is capped at 4096, while 4096 gives 2048. With nothing
// reported the limit is 0, which differs from the unset value before initialize.
rt::Int GLUtil::limitFor(std::optional<rt::Int> maxTextureSize) {
    return std::min(rt::toInt(maxTextureSize.value_or(0) * 0.5), MAX_TEXTURE_CAP);
}

void GLUtil::initialize() {
    if (initialized) return;
    // Set before the query, so a run that finds no app or no size also counts as done and is not
    // repeated.
    initialized = true;
    std::optional<rt::Int> value;
    if (auto* app = platform::App::current(); app && app->glMaxTextureSize() > 0) value = app->glMaxTextureSize();
    rt::trace(HERE.at(0, "initialize"),
              "GL value of MAX_TEXTURE_SIZE: " + (value ? std::to_string(*value) : std::string("null")));
    textureMaxSize = limitFor(value);
}

void GLUtil::uploadTexture(const std::shared_ptr<platform::BitmapData>& image, bool dispose) {
    if (image && dispose) disposeSoftwareBuffer(image);
}

void GLUtil::disposeSoftwareBuffer(const std::shared_ptr<platform::BitmapData>& image) {
    if (image) image->makeUnreadable();
}

std::shared_ptr<platform::BitmapData> GLUtil::createNewTexture(rt::Int size) {
    auto image = std::make_shared<platform::BitmapData>(size, size, true, 0);
    image->makeUnreadable();
    return image;
}

void GLUtil::clearTexture(const std::shared_ptr<platform::BitmapData>& image) {
    if (!image || !image->data()) return;
    // The stride is counted in pixels here, hence the factor of four bytes; using it rather than
    // the width covers whole rows including any padding.
    std::memset(image->data(), 0, sizeof(uint32_t) * size_t(image->stride()) * size_t(image->height()));
    image->markDirty();
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::GLUtil)
    RT_STATIC(MAX_TEXTURE_CAP);
    RT_STATIC_METHOD(initialize);
    RT_STATIC_METHOD(uploadTexture);
    RT_STATIC_METHOD(disposeSoftwareBuffer);
    RT_STATIC_METHOD(createNewTexture);
    RT_STATIC_METHOD(clearTexture);
RT_CLASS_END()
