#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Array.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/Statics.h"
#include "tindral/Config.def"
#include "tindral/graphics/Scale.h"

namespace tindral {

// The game's settings, read once at start from the built-in text "config/game-config.json". Sections named
// "config-" + a platform word merge into the top level when the word is one of the build's defines.
class Config {
public:
    // Reflection of the statics (no instance is ever made).
    static const rt::Class& staticClass();

    static constexpr const char* SETTINGS_PATH = "config/game-config.json";
    // Texts nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 512;

    // Reads the built-in settings; throws a text error when they are missing or are not JSON.
    static void load();
    // Parses the text and sets every static from it. With settings read before and applyChanges true (or
    // omitted), the changed values are traced and applied to the running game (see liveReload).
    static void loadFromString(const std::string& text, std::optional<bool> applyChanges = std::nullopt);
    // Merges source into target: "config-<word>" sections whose word is a define land flat in target, other
    // sections are dropped, any other field is copied. Returns target.
    static std::shared_ptr<rt::Record> loadMap(const std::shared_ptr<rt::Record>& source,
                                               const std::shared_ptr<rt::Record>& target);
    static void setStaticFields();
    static std::shared_ptr<rt::StringMap<rt::Dynamic>> asMap(const std::shared_ptr<rt::Record>& record);

    // The JSON text as dynamic values: objects become records (fields in text order), arrays dynamic arrays.
    static rt::Dynamic parseJson(const std::string& text);

    // What a changed setting does to the running game. Each reaction reaches its subsystem when that is there (the
    // program's Universal by class name, when registered) and does nothing otherwise; a test or the engine may put
    // its own in place.
    struct LiveReload {
        std::function<void()> debugDrawChanged;    // Engine.DEBUG_DRAW = Config.debugDraw
        std::function<void()> reloadGame;          // Universal.reloadGame
        std::function<void()> reloadScreen;        // the engine's reloadScreen
        std::function<void()> loadInputConfig;     // Input.loadInputConfig
        std::function<void()> setupTracing;        // Universal.setupTracing
        std::function<void()> showConsoleChanged;  // the engine's setStatsVisible(Config.showConsole)
    };
    static LiveReload liveReload;
    static LiveReload defaultLiveReload();
    // The debug-draw reaction: Engine.DEBUG_DRAW follows debugDraw, and when drawing is off the graphics of the
    // engine's debug drawer's sprite are cleared.
    static void applyDebugDraw();

    // Forgets the settings (tests); the statics return to their start values.
    static void reset();
    // The build's platform words, the start value of defines.
    static std::shared_ptr<rt::StringMap<rt::Dynamic>> platformDefines();

    TINDRAL_CONFIG_STATE(RT_STATIC_DECLARE)
    TINDRAL_CONFIG_SETTINGS(RT_STATIC_DECLARE)

private:
    Config() = default;
    static void applyChanges(const std::shared_ptr<rt::Record>& previous);
};

}  // namespace tindral
