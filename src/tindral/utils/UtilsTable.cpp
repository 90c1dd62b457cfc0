// The by-name table of Utils: every static reachable by name but the five constants.

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/SoundTransform.h"
#include "platform/storage/SharedObject.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"
#include "tindral/utils/GeometryByName.h"
#include "tindral/utils/Utils.h"

namespace {

using tindral::utils::Utils;

std::shared_ptr<rt::Array<rt::Int>> byteArray(const platform::Bytes& bytes) {
    auto out = rt::Array<rt::Int>::make();
    // Copies each byte into an Int element, so a script that changes the array does not reach the
    // bytes it came from.
    out->items().assign(bytes.begin(), bytes.end());
    return out;
}

// By name, the bytes are an array of Int and a point is a record with x and y.
std::shared_ptr<rt::Array<rt::Int>> getConfigBytesByName(const std::string& path) {
    auto bytes = Utils::getConfigBytes(path);
    // Null means there is no such resource; one that exists but holds no bytes gives an empty
    // array.
    return bytes ? byteArray(*bytes) : nullptr;
}

std::shared_ptr<rt::Array<rt::Int>> loadBytesByName(const std::string& path) {
    // Unlike getConfigBytesByName this does not answer null: loadBytes has already turned a failed
    // read into empty bytes.
    return byteArray(Utils::loadBytes(path));
}

std::shared_ptr<rt::Record> getAnchorPointByName(const std::shared_ptr<platform::DisplayObject>& object) {
    auto p = Utils::getAnchorPoint(object);
    // The coordinates are copied, so writing x or y in the record moves neither the point nor the
    // object.
    return rt::Record::make({{"x", rt::Dynamic(p->x)}, {"y", rt::Dynamic(p->y)}});
}

// By name, the future is a record whose onComplete(handler) and onError(handler) add handlers; onComplete's get the
// new Bitmap, onError's the error text.
std::shared_ptr<rt::Record> getConfigBitmapByName(const std::string& path) {
    // Each call starts its own decode, so two records for the same path deliver separate Bitmaps.
    // Both lambdas below share ownership of the future, which lets a script add handlers for as
    // long as it holds the record.
    auto future = Utils::getConfigBitmap(path);
    auto out = rt::Record::make();
    out->set("onComplete", rt::Dynamic(rt::Function::fromLambda([future](const rt::Function& handler) {
                 future->onComplete([handler](const std::shared_ptr<platform::Bitmap>& b) { handler(rt::Dynamic(b)); });
             })));
    out->set("onError", rt::Dynamic(rt::Function::fromLambda([future](const rt::Function& handler) {
                 future->onError([handler](const std::string& e) { handler(rt::Dynamic(e)); });
             })));
    return out;
}

using IndexOf = rt::Int (*)(const std::shared_ptr<rt::ArrayBase>&, const rt::Dynamic&);

// The geometry statics by name: a record of their fields, written from any object with those fields (a missing
// field reads as 0).
using tindral::utils::byname::assign;
using tindral::utils::byname::number;
using tindral::utils::byname::view;

// This and the next three functions add overloads to the view and assign brought in above, so that
// geometryStatic can call either name for its T. A type used there needs both.
std::shared_ptr<rt::Record> view(const platform::Matrix& m) {
    return rt::Record::make({{"a", rt::Dynamic(m.a)},
                             {"b", rt::Dynamic(m.b)},
                             {"c", rt::Dynamic(m.c)},
                             {"d", rt::Dynamic(m.d)},
                             {"tx", rt::Dynamic(m.tx)},
                             {"ty", rt::Dynamic(m.ty)}});
}
std::shared_ptr<rt::Record> view(const platform::SoundTransform& t) {
    return rt::Record::make({{"volume", rt::Dynamic(t.volume)}, {"pan", rt::Dynamic(t.pan)}});
}

void assign(platform::Matrix& m, const rt::Dynamic& v) {
    // Every field is replaced, and a missing one becomes 0 rather than its identity value: a
    // record with only a = 2 gives d = 0, not 1.
    m = {number(v, "a"), number(v, "b"), number(v, "c"), number(v, "d"), number(v, "tx"), number(v, "ty")};
}
void assign(platform::SoundTransform& t, const rt::Dynamic& v) {
    // A record that gives only pan sets volume to 0, so both fields must be present to change just
    // one.
    t = platform::SoundTransform(number(v, "volume"), number(v, "pan"));
}

// Registers one static held by shared pointer under name. p is the address of the static itself,
// so each read sees the object it holds at that moment, or null when it holds none. What a read
// returns is a record made for that read: changing its fields leaves the static alone until the
// record is assigned back.
template <class T>
void geometryStatic(rt::ClassBuilder<Utils>& table, const char* name, std::shared_ptr<T>* p, bool nullable) {
    table.staticAccessors(
        name, [p] { return *p ? rt::Dynamic(view(**p)) : rt::Dynamic(); },
        [p, nullable](const rt::Dynamic& v) {
            // Null empties the static only where nullable is set. Otherwise it falls through and
            // stores a default-constructed T, so a static registered as not nullable cannot become
            // null by this route.
            if (v.isNull() && nullable) {
                *p = nullptr;
                return;
            }
            // Fills a new object instead of writing into the old one, so code still holding the
            // old pointer keeps its values. The static is switched last: if reading a field
            // throws, it still has its former object.
            auto fresh = std::make_shared<T>();
            if (!v.isNull()) assign(*fresh, v);
            *p = fresh;
        });
}

}  // namespace

// One macro for each form a static can have in TINDRAL_UTILS_STATICS. They expand where table and
// Self are in scope, inside the class block below.
#define UTILS_BY_NAME_VALUE(name) RT_STATIC(name)
#define UTILS_BY_NAME_VIEW(name) geometryStatic(table, #name, &Self::name, false)
#define UTILS_BY_NAME_VIEW_OR_NULL(name) geometryStatic(table, #name, &Self::name, true)
// Pastes form onto the prefix to choose a macro above: VIEW_OR_NULL ends in geometryStatic with
// nullable true. type and start are not used here. The header expands the same list to declare the
// statics, so an entry added there is both declared and registered, and a new form needs a macro
// here.
#define UTILS_ENTRY(type, name, start, form) UTILS_BY_NAME_##form(name);

RT_CLASS_BEGIN(tindral::utils::Utils)
    TINDRAL_UTILS_STATICS(UTILS_ENTRY)
    RT_STATIC_WRITEONLY_PROPERTY(time);
    // volume and pan have both a get_ and a set_ function in Utils; time has only set_time, hence
    // the write-only form above.
    RT_STATIC_PROPERTY(volume);
    RT_STATIC_PROPERTY(pan);

    // Numbers, time and interpolation.
    RT_STATIC_METHOD(sign);
    RT_STATIC_METHOD(approach);
    RT_STATIC_METHOD(lerp);
    RT_STATIC_METHOD(clamp);
    RT_STATIC_METHOD(scale);
    RT_STATIC_METHOD(scaleClamp);
    RT_STATIC_METHOD(swap);
    RT_STATIC_METHOD(frames);
    RT_STATIC_METHOD(timeFlag);
    RT_STATIC_METHOD(set_time);
    RT_STATIC_METHOD(toBoolean);

    // Geometry.
    RT_STATIC_METHOD(angle);
    RT_STATIC_METHOD(angleXY);
    RT_STATIC_METHOD(rotateAround);
    RT_STATIC_METHOD(anchorTo);
    RT_STATIC_METHOD(stepTowards);
    RT_STATIC_METHOD(clampInRect);
    RT_STATIC_METHOD(distance);
    RT_STATIC_METHOD(distanceSquared);
    RT_STATIC_METHOD(distanceRects);
    RT_STATIC_METHOD(distanceRectPoint);
    // Registered through a wrapper with an explicit name, because the C++ result is a
    // platform::Point and by-name callers expect a record. getConfigBytes, getConfigBitmap and
    // loadBytes below are wrapped for the same kind of reason.
    table.staticMethod("getAnchorPoint", &getAnchorPointByName);

    // Colours.
    RT_STATIC_METHOD(getColorRGB);
    RT_STATIC_METHOD(getRed);
    RT_STATIC_METHOD(getGreen);
    RT_STATIC_METHOD(getBlue);
    RT_STATIC_METHOD(convertColor);
    RT_STATIC_METHOD(colorLerp);

    // Arrays.
    table.staticMethod("indexOf", static_cast<IndexOf>(&Self::indexOf));
    RT_STATIC_METHOD(contains);
    RT_STATIC_METHOD(removeValueFromArray);
    RT_STATIC_METHOD(clear);
    RT_STATIC_METHOD(next);
    RT_STATIC_METHOD(prev);

    // String-keyed maps.
    RT_STATIC_METHOD(mapCount);
    RT_STATIC_METHOD(mapContainsValue);
    RT_STATIC_METHOD(mapToList);
    RT_STATIC_METHOD(copyMap);
    RT_STATIC_METHOD(clone);

    // Display list.
    RT_STATIC_METHOD(applyToAllChildren);
    RT_STATIC_METHOD(removeAllChildren);
    RT_STATIC_METHOD(removeAllTiles);
    RT_STATIC_METHOD(demouse);

    // Camera and sound state.
    RT_STATIC_METHOD(setCamera);
    RT_STATIC_METHOD(resetCamera);
    RT_STATIC_METHOD(get_volume);
    RT_STATIC_METHOD(get_pan);
    RT_STATIC_METHOD(set_volume);
    RT_STATIC_METHOD(set_pan);
    RT_STATIC_METHOD(resetStatics);

    // Built-in resources and plain files.
    RT_STATIC_METHOD(getFlatName);
    RT_STATIC_METHOD(getConfigText);
    table.staticMethod("getConfigBytes", &getConfigBytesByName);
    table.staticMethod("getConfigBitmap", &getConfigBitmapByName);
    RT_STATIC_METHOD(getAssetClass);
    table.staticMethod("loadBytes", &loadBytesByName);
    RT_STATIC_METHOD(loadText);
    RT_STATIC_METHOD(loadBitmapData);
    RT_STATIC_METHOD(saveImage);

    // Local storage.
    RT_STATIC_METHOD(saveToSharedObject);
    RT_STATIC_METHOD(loadFromSharedObject);
    // onComplete may run before this returns: a store that cannot be encoded is reported at once,
    // while the outcome of the write comes later. saveMap ends in the same call and behaves alike.
    RT_STATIC_METHOD(flushSharedObject);
    RT_STATIC_METHOD(saveMap);
    // Adds to the map it is given: stored names overwrite equal keys and other entries stay.
    // onComplete runs before the call returns.
    RT_STATIC_METHOD(loadMap);
    RT_STATIC_METHOD(convertLegacySharedObject);
RT_CLASS_END()
