/*
 * Wraps a bitmap as a hitbox of the same size. The constructor replaces the table entries for the
 * plain mask, hitbox and pixel mask classes with this class's own tests, which report no hit.
 */
#include "tindral/models/collision/Pixelmask.h"

#include "platform/display/BitmapData.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"

namespace tindral::models::collision {

Pixelmask::Pixelmask(std::shared_ptr<platform::BitmapData> source, rt::Int x, rt::Int y) {
    if (!source) throw rt::TextError("Invalid Pixelmask source image.");
    _class = CLASS_NAME;
    _data = std::move(source);
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
    // The entries capture this, which holds because masks cannot be copied: no copy can carry a
    // pointer to another mask.
    _check[Mask::CLASS_NAME] = [this](Mask& other) { return collideMask(other); };
    _check[CLASS_NAME] = [this](Mask& other) { return collidePixelmask(other); };
    _check[Hitbox::CLASS_NAME] = [this](Mask& other) { return collideHitbox(other); };
}

std::shared_ptr<platform::BitmapData> Pixelmask::set_data(std::shared_ptr<platform::BitmapData> value) {
    if (!value) throw rt::TextError("Invalid Pixelmask source image.");
    // The null check comes first, so a rejected value leaves the old bitmap and size in place. The
    // offset is kept, and update() must follow the new size.
    _data = value;
    _width = _data->width();
    _height = _data->height();
    update();
    return value;
}

}  // namespace tindral::models::collision

namespace {

std::shared_ptr<rt::Object> makePixelmask(std::span<const rt::Dynamic> a) {
    auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
    return std::make_shared<tindral::models::collision::Pixelmask>(arg(0).as<platform::BitmapData>(), arg(1).toInt(),
                                                                   arg(2).toInt());
}

}  // namespace

RT_CLASS_BEGIN(tindral::models::collision::Pixelmask)
    RT_PARENT(tindral::models::collision::Hitbox);
    RT_FIELD(threshold);
    RT_PROPERTY(data);
    RT_FIELD(_data);
    table.factory(&makePixelmask);
RT_CLASS_END()
