/*
 * Turns a position in scene units into display pixels and hangs the bitmap inside a sprite whose
 * own origin serves as the pivot. imgX and imgY keep the scene position, offsetX and offsetY the
 * pivot. The pixel positions derive from these and must be worked out again when the engine scale
 * or the anchor changes.
 */
#include "tindral/graphics/BitmapWrapper.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/Engine.h"
#include "tindral/graphics/BitmapTweenProperties.h"
#include "tindral/utils/Utils.h"

namespace tindral::graphics {

namespace {

std::shared_ptr<platform::Bitmap> checked(std::shared_ptr<platform::Bitmap> img) {
    if (!img) throw rt::TextError{"Null Object Reference"};
    return img;
}

}  // namespace

BitmapWrapper::BitmapWrapper(std::shared_ptr<platform::Bitmap> bitmap)
    : img(checked(std::move(bitmap))), cacheParentAnchor(utils::Utils::zero) {
    addChild(img);
}

rt::Float BitmapWrapper::set_imgX(rt::Float value) {
    // With offset 10, value 50, scale 2 and anchor 20 this gives (10 + 50) * 2 - 20 = 100.
    setX((offsetX + value) * Engine::SCALE - cacheParentAnchor->x);
    imgX = value;
    return value;
}

rt::Float BitmapWrapper::set_imgY(rt::Float value) {
    setY((offsetY + value) * Engine::SCALE - cacheParentAnchor->y);
    imgY = value;
    return value;
}

bool BitmapWrapper::set_smoothing(bool value) {
    img->setSmoothing(value);
    return value;
}

void BitmapWrapper::setOrigin(rt::Float originX, rt::Float originY) {
    // Uses the old offset, so it must run before the assignments below. Going from offset 0 to 10
    // at scale 2 moves the wrapper by 20 and the bitmap to -20, which cancel out.
    setX(x() + (originX - offsetX) * Engine::SCALE);
    setY(y() + (originY - offsetY) * Engine::SCALE);
    offsetX = originX;
    offsetY = originY;
    img->setX(-(Engine::SCALE * originX));
    img->setY(-(Engine::SCALE * originY));
}

void BitmapWrapper::updatePosition() {
    set_imgX(imgX);
    set_imgY(imgY);
}

void BitmapWrapper::updateScale() {
    updatePosition();
    // The image hangs from the pivot by the origin offset, which is in scene units too.
    img->setX(-(Engine::SCALE * offsetX));
    img->setY(-(Engine::SCALE * offsetY));
}

std::shared_ptr<BitmapTweenProperties> BitmapWrapper::get_tweenProps() {
    // Yields the wrapper only while a shared_ptr owns it.
    if (!tweenProps)
        tweenProps = BitmapTweenProperties::create(std::static_pointer_cast<BitmapWrapper>(weak_from_this().lock()));
    return tweenProps;
}

}  // namespace tindral::graphics

RT_CLASS_BEGIN(tindral::graphics::BitmapWrapper)
    RT_FIELD(img);
    RT_FIELD(offsetX);
    RT_FIELD(offsetY);
    RT_PROPERTY(smoothing);
    RT_PROPERTY(imgX);
    RT_PROPERTY(imgY);
    RT_READONLY_PROPERTY(tweenProps);
    RT_METHOD(setOrigin);
    RT_METHOD(updateScale);
    RT_METHOD(updatePosition);
    RT_CONSTRUCTOR(std::shared_ptr<platform::Bitmap>);
RT_CLASS_END()
