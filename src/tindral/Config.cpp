/*
 * Turns the settings text into the static fields of Config and passes changes on to the running
 * game. The text is parsed to dynamic records, loadMap() flattens the platform sections into one
 * record, and setStaticFields() takes each setting out of it through a reader that fixes its type.
 * The macro lists of fields are expanded here for definition, reading and reset, so the three stay
 * in step. On a later load, applyChanges() compares the earlier record with the new one and calls
 * the reactions in liveReload.
 */
#include "tindral/Config.h"

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"
#include "tindral/Engine.h"
#include "tindral/Input.h"
#include "tindral/graphics/ScaleMode.h"
#include "tindral/models/PhysicsMode.h"
#include "tindral/physics/B2DebugDraw.h"
#include "tindral/utils/Utils.h"

namespace tindral {

// Each list entry yields a static member with its start value; further arguments, such as a
// setting's reader, are dropped here.
#define DEFINE(type, name, start, ...) type Config::name = start;
TINDRAL_CONFIG_STATE(DEFINE)
TINDRAL_CONFIG_SETTINGS(DEFINE)
#undef DEFINE
Config::LiveReload Config::liveReload = Config::defaultLiveReload();

namespace {

constexpr rt::TracePlace HERE{"com/tindral/Config", "com.tindral.Config"};

using Json = nlohmann::ordered_json;

// The depth limit bounds this function's own recursion. The root has depth 0 and a scalar counts
// as a level too: in [[1]] the 1 is at depth 2.
rt::Dynamic fromJson(const Json& json, int depth) {
    if (depth > Config::MAX_DEPTH) throw rt::TextError("Settings nested too deeply");
    switch (json.type()) {
        case Json::value_t::object: {
            auto record = rt::Record::make();
            for (const auto& [name, value] : json.items()) record->set(name, fromJson(value, depth + 1));
            return record;
        }
        case Json::value_t::array: {
            auto array = std::make_shared<rt::DynamicArray>();
            for (const auto& value : json) array->push(fromJson(value, depth + 1));
            return array;
        }
        case Json::value_t::string:
            return rt::Dynamic(json.get<std::string>());
        case Json::value_t::boolean:
            return rt::Dynamic(json.get<bool>());
        // The parser gives this type to negative integers and number_unsigned to the others. What
        // rt::Int cannot hold becomes a Float rather than wrapping.
        case Json::value_t::number_integer: {
            const auto v = json.get<std::int64_t>();
            if (v >= std::numeric_limits<rt::Int>::min() && v <= std::numeric_limits<rt::Int>::max()) {
                return rt::Dynamic(static_cast<rt::Int>(v));
            }
            return rt::Dynamic(static_cast<rt::Float>(v));
        }
        case Json::value_t::number_unsigned: {
            const auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<rt::Int>::max())) {
                return rt::Dynamic(static_cast<rt::Int>(v));
            }
            return rt::Dynamic(static_cast<rt::Float>(v));
        }
        case Json::value_t::number_float:
            return rt::Dynamic(json.get<double>());
        default:
            return rt::Dynamic();
    }
}

// Values of another kind than the setting's give its empty value.
bool boolOf(const rt::Dynamic& v) {
    return v.isBool() && v.toBool();
}

rt::Int intOf(const rt::Dynamic& v) {
    return v.isNumber() ? v.toInt() : 0;
}

rt::Float floatOf(const rt::Dynamic& v) {
    return v.isNumber() ? v.toFloat() : 0.0;
}

// A value of another kind is turned into its printed form instead of being refused.
std::string textOf(const rt::Dynamic& v) {
    if (const std::string* s = v.stringPtr()) return *s;
    return v.toString();
}

rt::Int scaleModeOf(const rt::Dynamic& v) {
    return graphics::ScaleMode::fromString(textOf(v));
}

rt::Int physicsModeOf(const rt::Dynamic& v) {
    return models::PhysicsMode::fromString(textOf(v));
}

std::shared_ptr<rt::StringMap<rt::Dynamic>> keysOf(const rt::Dynamic& v) {
    return Config::asMap(v.as<rt::Record>());
}

// Without a list of scales (the settings put it in their platform sections), no scale is offered.
std::shared_ptr<rt::Array<std::shared_ptr<graphics::Scale>>> scalesOf(const rt::Dynamic& v) {
    auto scales = std::make_shared<rt::Array<std::shared_ptr<graphics::Scale>>>();
    if (auto list = v.as<rt::DynamicArray>()) {
        for (const auto& item : *list) {
            const std::string* text = item.stringPtr();
            // An entry that is not text is not skipped: the result has one element per entry of
            // the list.
            scales->push(graphics::Scale::fromString(text ? std::string_view(*text) : std::string_view()));
        }
    }
    return scales;
}

// Null is caught first, since textOf() would return the printed form of null as the host.
std::string hostOf(const rt::Dynamic& v) {
    return v.isNull() ? std::string() : textOf(v);
}

rt::Dynamic dynamicOf(const rt::Dynamic& v) {
    return v;
}

// The program's Universal is a layer above the engine: it is reached by name.
void callStatic(std::string_view className, std::string_view method, std::span<const rt::Dynamic> args = {}) {
    const rt::Class* cls = rt::ClassRegistry::find(className);
    if (cls && cls->hasStatic(method)) cls->callStatic(method, args);
}

}  // namespace

void Config::applyDebugDraw() {
    Engine::DEBUG_DRAW = Config::debugDraw;
    if (Config::debugDraw) return;
    // Off: the drawer's sprite would go on showing its last drawing.
    if (Engine::debugDrawer && Engine::debugDrawer->GetSprite()) Engine::debugDrawer->GetSprite()->graphics()->clear();
}

// The lambdas capture nothing and look up the engine or class when they run, so they can be built
// during static initialisation, before an engine exists.
Config::LiveReload Config::defaultLiveReload() {
    LiveReload reactions;
    reactions.debugDrawChanged = [] { applyDebugDraw(); };
    reactions.reloadGame = [] { callStatic("Universal", "reloadGame"); };
    reactions.reloadScreen = [] {
        if (Engine::engine) Engine::engine->reloadScreen();
    };
    reactions.loadInputConfig = [] { Input::loadInputConfig(); };
    reactions.setupTracing = [] {
        // setupTracing gets one explicit null argument; the span only points at this array, which
        // has to outlive the call.
        const std::array<rt::Dynamic, 1> args{rt::Dynamic()};
        callStatic("Universal", "setupTracing", args);
    };
    reactions.showConsoleChanged = [] {
        if (Engine::engine) Engine::engine->setStatsVisible(Config::showConsole);
    };
    return reactions;
}

rt::Dynamic Config::parseJson(const std::string& text) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        // Library exceptions are changed to the runtime's text error, so callers meet one kind for
        // bad syntax and for excessive depth.
        throw rt::TextError(e.what());
    }
    return fromJson(json, 0);
}

void Config::load() {
    auto text = utils::Utils::getConfigText(SETTINGS_PATH);
    if (!text) throw rt::TextError(std::string("Missing built-in settings ") + SETTINGS_PATH);
    loadFromString(*text);
}

void Config::loadFromString(const std::string& text, std::optional<bool> applyChanges) {
    // Parsing comes before data is touched, so a text that throws leaves the current settings in
    // force.
    auto parsed = parseJson(text).as<rt::Record>();
    if (!parsed) parsed = rt::Record::make();  // a text of another JSON kind holds no settings
    auto previous = data;
    data = loadMap(parsed, rt::Record::make());
    setStaticFields();
    // The statics must be set by now because reactions read them, as showConsoleChanged does. The
    // qualified name is needed: the parameter applyChanges hides the function.
    if (previous && applyChanges.value_or(true)) Config::applyChanges(previous);
}

std::shared_ptr<rt::Record> Config::loadMap(const std::shared_ptr<rt::Record>& source,
                                            const std::shared_ptr<rt::Record>& target) {
    if (!source || !target) return target;
    // Fields go in text order, so a later one overwrites an earlier one of the same name. With the
    // define "desktop", a section "config-desktop" holding stageWidth overrides a stageWidth
    // written above it and loses to one written below it.
    for (const auto& [name, value] : source->fields()) {
        if (rt::text::startsWith(name, "config-")) {
            const std::string word = name.substr(7);
            if (defines && defines->exists(word)) {
                if (auto section = value.as<rt::Record>()) loadMap(section, target);
            }
        } else {
            target->set(name, value);
        }
    }
    return target;
}

std::shared_ptr<rt::StringMap<rt::Dynamic>> Config::asMap(const std::shared_ptr<rt::Record>& record) {
    auto map = std::make_shared<rt::StringMap<rt::Dynamic>>();
    if (record) {
        for (const auto& [name, value] : record->fields()) map->set(name, value);
    }
    return map;
}

void Config::setStaticFields() {
    static const rt::Record empty;
    const rt::Record& d = data ? *data : empty;
// A setting absent from the text goes through its reader as well, so it ends with the reader's
// result and not with its start value.
#define READ(type, name, start, reader) name = reader(d.get(#name));
    TINDRAL_CONFIG_SETTINGS(READ)
#undef READ
}

void Config::applyChanges(const std::shared_ptr<rt::Record>& previous) {
    // Reloads are only noted in the loop, so changing both stageWidth and stageHeight reloads the
    // screen once, and a game reload takes the place of a screen reload. The other reactions run
    // at once for each changed setting.
    bool reloadGame = false;
    bool reloadScreen = false;
    auto run = [](const std::function<void()>& reaction) {
        // A replaced reaction may be left empty, and calling an empty std::function throws.
        if (reaction) reaction();
    };
    for (const auto& [name, value] : previous->fields()) {
        const std::string before = value.toString();
        const std::string after = data->get(name).toString();
        if (before == after) continue;
        rt::trace(HERE.at(102, "loadFromString"), "value of " + name + " changed: " + before + " -> " + after);
        if (name == "debugDraw") {
            run(liveReload.debugDrawChanged);
        } else if (name == "disposeImages" || name == "physicsMode") {
            reloadGame = true;
        } else if (name == "antialias" || name == "forceHiResAssets" || name == "gameScale" || name == "scaleMode" ||
                   name == "scales" || name == "stageHeight" || name == "stageWidth") {
            reloadScreen = true;
        } else if (name == "keys") {
            run(liveReload.loadInputConfig);
        } else if (name == "releaseMode" || name == "useGciLogging") {
            run(liveReload.setupTracing);
        } else if (name == "showConsole") {
            run(liveReload.showConsoleChanged);
        }
    }
    if (reloadGame) {
        run(liveReload.reloadGame);
    } else if (reloadScreen) {
        run(liveReload.reloadScreen);
    }
}

// liveReload is in neither list, so reactions put in its place survive a reset.
void Config::reset(){TINDRAL_CONFIG_STATE(RT_STATIC_RESET) TINDRAL_CONFIG_SETTINGS(RT_STATIC_RESET)}

// loadMap() tests only whether a word is present; the values "1" do not matter to it.
std::shared_ptr<rt::StringMap<rt::Dynamic>> Config::platformDefines() {
    return rt::StringMap<rt::Dynamic>::make(std::initializer_list<std::pair<const std::string, rt::Dynamic>>{
        {"desktop", rt::Dynamic("1")}, {"windows", rt::Dynamic("1")}});
}

}  // namespace tindral
