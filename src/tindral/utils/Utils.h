#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/Future.h"
#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Object.h"
#include "runtime/Statics.h"
#include "runtime/Types.h"
#include "tindral/utils/Utils.def"

namespace platform {
class Bitmap;
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class SharedObject;
class SoundTransform;
class Sprite;
class Stage;
class Tilemap;
struct Matrix;
struct Point;
struct Rectangle;
}  // namespace platform

namespace tindral::utils {

// The engine's toolbox, static members only. Angles are in degrees, converted with DEG and RAD (which take pi
// as 3.1415926535897). The geometry functions take any object whose fields x and y can be read and written by
// name (records, registered instances, display objects). Arrays and values compare by dynamic equality.
// Optional arguments are std::optional so that by-name callers that leave them out get the documented default.
class Utils : public rt::Object {
public:
    RT_CLASS()

    static constexpr rt::Int INTEGER_MAX = 100000000;
    static constexpr rt::Float NUMBER_MAX_VALUE = 1.79769313486231e+308;
    static constexpr rt::Int blackColor = static_cast<rt::Int>(0xFF000000u);
    static constexpr rt::Float DEG = 180 / 3.1415926535897;
    static constexpr rt::Float RAD = 3.1415926535897 / 180;

    // Shared scratch objects (point, point2, rect): a user finishes with one before it returns and never hands it
    // out. zero is the shared origin and is never changed.
    TINDRAL_UTILS_STATICS(RT_STATIC_DECLARE)

    // Numbers, time and interpolation.
    static rt::Int sign(rt::Float value);
    static rt::Float approach(rt::Float value, rt::Float target, rt::Float amount);
    static rt::Float lerp(rt::Float a, rt::Float b, std::optional<rt::Float> t = std::nullopt);
    // Reversed bounds swap roles.
    static rt::Float clamp(rt::Float value, rt::Float min, rt::Float max);
    static rt::Float scale(rt::Float value, rt::Float min, rt::Float max, rt::Float min2, rt::Float max2);
    static rt::Float scaleClamp(rt::Float value, rt::Float min, rt::Float max, rt::Float min2, rt::Float max2);
    static rt::Dynamic swap(const rt::Dynamic& current, const rt::Dynamic& a, const rt::Dynamic& b);
    // from, from ± (skip + 1), ... up to to. A skip below 0 counts as 0, so the list always ends.
    static std::shared_ptr<rt::Array<rt::Int>> frames(rt::Int from, rt::Int to,
                                                      std::optional<rt::Int> skip = std::nullopt);
    // Seconds since the previous call (since start on the first).
    static rt::Float timeFlag();
    static rt::Float set_time(rt::Float value);
    static bool toBoolean(const rt::Dynamic& value);

    // Geometry.
    static rt::Float angle(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2);
    static void angleXY(const rt::Dynamic& object, rt::Float angle, std::optional<rt::Float> length = std::nullopt,
                        std::optional<rt::Float> x = std::nullopt, std::optional<rt::Float> y = std::nullopt);
    static void rotateAround(const rt::Dynamic& object, const rt::Dynamic& anchor,
                             std::optional<rt::Float> angle = std::nullopt,
                             std::optional<bool> relative = std::nullopt);
    static void anchorTo(const rt::Dynamic& object, const rt::Dynamic& anchor,
                         std::optional<rt::Float> distance = std::nullopt);
    static void stepTowards(const rt::Dynamic& object, rt::Float x, rt::Float y,
                            std::optional<rt::Float> distance = std::nullopt);
    static void clampInRect(const rt::Dynamic& object, rt::Float x, rt::Float y, rt::Float width, rt::Float height,
                            std::optional<rt::Float> margin = std::nullopt);
    static rt::Float distance(rt::Float x1, rt::Float y1, rt::Float x2 = 0, rt::Float y2 = 0);
    static rt::Float distanceSquared(rt::Float x1, rt::Float y1, rt::Float x2 = 0, rt::Float y2 = 0);
    static rt::Float distanceRects(rt::Float x1, rt::Float y1, rt::Float w1, rt::Float h1, rt::Float x2, rt::Float y2,
                                   rt::Float w2, rt::Float h2);
    static rt::Float distanceRectPoint(rt::Float px, rt::Float py, rt::Float rx, rt::Float ry, rt::Float rw,
                                       rt::Float rh);
    static std::shared_ptr<platform::Point> getAnchorPoint(const std::shared_ptr<platform::DisplayObject>& object);

    // Colours.
    static rt::Int getColorRGB(rt::Int r = 0, rt::Int g = 0, rt::Int b = 0);
    static rt::Int getRed(rt::Int color);
    static rt::Int getGreen(rt::Int color);
    static rt::Int getBlue(rt::Int color);
    static rt::Int convertColor(rt::Int color);
    static rt::Int colorLerp(rt::Int fromColor, rt::Int toColor, std::optional<rt::Float> t = std::nullopt);

    // Arrays. A null array is "Null Object Reference" (contains answers false).
    static rt::Int indexOf(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value);
    template <class T>
    static rt::Int indexOf(const std::shared_ptr<rt::Array<T>>& array, const T& value) {
        const auto& items = rt::deref(array).items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == value) return static_cast<rt::Int>(i);
        }
        return -1;
    }
    static bool contains(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value);
    static void removeValueFromArray(const std::shared_ptr<rt::ArrayBase>& array, const rt::Dynamic& value);
    static void clear(const std::shared_ptr<rt::ArrayBase>& array);
    // With loop on an empty list: "Mod by 0 Error."; without, null.
    static rt::Dynamic next(const rt::Dynamic& current, const std::shared_ptr<rt::ArrayBase>& options,
                            std::optional<bool> loop = std::nullopt);
    static rt::Dynamic prev(const rt::Dynamic& current, const std::shared_ptr<rt::ArrayBase>& options,
                            std::optional<bool> loop = std::nullopt);

    // String-keyed maps.
    static rt::Int mapCount(const std::shared_ptr<rt::MapBase>& map);
    static bool mapContainsValue(const std::shared_ptr<rt::MapBase>& map, const rt::Dynamic& value);
    // The keys for exactly "keys", the values otherwise.
    static std::shared_ptr<rt::DynamicArray> mapToList(const std::shared_ptr<rt::MapBase>& map,
                                                       const std::string& type);
    static std::shared_ptr<rt::StringMap<rt::Dynamic>> copyMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map);
    static rt::Dynamic clone(const rt::Dynamic& value);

    // Display list.
    static void applyToAllChildren(const std::shared_ptr<platform::DisplayObjectContainer>& container,
                                   const rt::Function& func);
    static void removeAllChildren(const std::shared_ptr<platform::DisplayObjectContainer>& container);
    static void removeAllTiles(const std::shared_ptr<platform::Tilemap>& container);
    static void demouse(const std::shared_ptr<platform::DisplayObjectContainer>& container);

    // Camera and sound state.
    static void setCamera(rt::Float x = 0, rt::Float y = 0);
    static void resetCamera();
    static rt::Float get_volume();
    static rt::Float get_pan();
    // Below 0 becomes 0; no upper limit.
    static rt::Float set_volume(rt::Float value);
    // Limited to [-1, 1].
    static rt::Float set_pan(rt::Float value);
    static void resetStatics();

    // Built-in resources and plain files.
    static std::string getFlatName(const std::string& path);
    static std::optional<std::string> getConfigText(const std::string& path);
    static std::optional<platform::Bytes> getConfigBytes(const std::string& path);
    // Decodes the built-in image on the main thread at the next drain of the main-thread queue.
    static std::shared_ptr<platform::Future<std::shared_ptr<platform::Bitmap>>> getConfigBitmap(
        const std::string& path);
    static std::shared_ptr<rt::Class> getAssetClass(const std::string& path);
    static platform::Bytes loadBytes(const std::string& path);
    static std::string loadText(const std::string& path);
    static std::shared_ptr<platform::BitmapData> loadBitmapData(const std::string& path);
    // A failure to write throws rt::TextError.
    static void saveImage(const std::shared_ptr<platform::BitmapData>& bitmap, const std::string& path);

    // Local storage.
    static void saveToSharedObject(const std::shared_ptr<platform::SharedObject>& store, const std::string& name,
                                   const rt::Dynamic& value);
    static rt::Dynamic loadFromSharedObject(const std::shared_ptr<platform::SharedObject>& store,
                                            const std::string& name);
    // onComplete(true) once written; onComplete(false) and a trace when the store could not be encoded or
    // written.
    static void flushSharedObject(const std::shared_ptr<platform::SharedObject>& store, const rt::Function& onComplete);
    static void saveMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map, const std::string& fileName,
                        const rt::Function& onComplete);
    static void loadMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map, const std::string& fileName,
                        const rt::Function& onComplete);
    static void convertLegacySharedObject(const std::string& name, rt::Int flag);

private:
    Utils() = default;
};

}  // namespace tindral::utils
