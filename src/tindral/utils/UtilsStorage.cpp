#include <exception>

#include "platform/storage/SharedObject.h"
#include "platform/system/ApplicationMeta.h"
#include "runtime/DeepCopy.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "runtime/ValueError.h"
#include "tindral/utils/Utils.h"

namespace tindral::utils {

namespace {

constexpr rt::TracePlace HERE{"com/tindral/utils/Utils", "com.tindral.utils.Utils"};

std::shared_ptr<platform::SharedObject> openStore(const std::string& fileName) {
    return platform::SharedObject::getLocal(fileName, platform::ApplicationMeta::current().get("localSavePath"));
}

void failed(const std::string& why, const rt::Function& onComplete) {
    rt::trace(HERE.at(933, "flushSharedObject"), "Error: Failed to flush save file: " + why);
    if (onComplete) onComplete(false);
}

}  // namespace

void Utils::saveToSharedObject(const std::shared_ptr<platform::SharedObject>& store, const std::string& name,
                               const rt::Dynamic& value) {
    rt::deref(rt::deref(store).data).set(name, rt::deepCopy(value));
}

rt::Dynamic Utils::loadFromSharedObject(const std::shared_ptr<platform::SharedObject>& store, const std::string& name) {
    return rt::deepCopy(rt::deref(rt::deref(store).data).get(name));
}

void Utils::flushSharedObject(const std::shared_ptr<platform::SharedObject>& store, const rt::Function& onComplete) {
    platform::SharedObject& s = rt::deref(store);
    // The file is written off the frame; its outcome comes with the next frame. A value that cannot be written is
    // known now and reported now.
    auto done = [onComplete](platform::SharedObject::FlushStatus status, const std::string& error) {
        // Out of the script that saved, a script error in the callback is traced as its listener's would be.
        try {
            // A file that could not be written is reported too: a caller waiting for the outcome must hear of it.
            if (status == platform::SharedObject::FlushStatus::PENDING) {
                failed(error, onComplete);
            } else if (onComplete) {
                onComplete(true);
            }
        } catch (const rt::TextError& e) {
            rt::trace(HERE.at(0, "flushSharedObject"), e.text);
        }
    };
    try {
        s.flushInBackground(done);
    } catch (const rt::TextError& e) {
        failed(e.text, onComplete);
    } catch (const rt::ValueError& e) {
        failed(e.value().toString(), onComplete);
    } catch (const std::exception& e) {
        failed(e.what(), onComplete);
    }
}

void Utils::saveMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map, const std::string& fileName,
                    const rt::Function& onComplete) {
    auto store = openStore(fileName);
    const rt::StringMap<rt::Dynamic>& m = rt::deref(map);
    rt::Record& data = rt::deref(store->data);
    for (const std::string& key : m.keys()) data.set(key, m.get(key));
    flushSharedObject(store, onComplete);
}

void Utils::loadMap(const std::shared_ptr<rt::StringMap<rt::Dynamic>>& map, const std::string& fileName,
                    const rt::Function& onComplete) {
    auto store = openStore(fileName);
    rt::StringMap<rt::Dynamic>& m = rt::deref(map);
    for (const auto& [name, value] : rt::deref(store->data).fields()) m.set(name, value);
    if (onComplete) onComplete(true);
}

void Utils::convertLegacySharedObject(const std::string&, rt::Int) {}

}  // namespace tindral::utils
