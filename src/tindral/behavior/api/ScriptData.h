#pragma once

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace tindral::behavior::api {

// The script operations that keep data between runs: the game attributes as a whole, one value under a tag, and
// which attributes a whole save leaves out. Every call opens the named local store (platform SharedObject, whose
// file never lies outside the storage folder and is replaced atomically); values are deep copies both ways.
// Static members of Script.
struct ScriptData {
    // Writes every game attribute not marked unsavable, then flushes; the callback (when given) hears whether the
    // store was written.
    static void saveGame(const std::string& fileName, const rt::Function& onComplete = rt::Function());
    // Every field of the store becomes the game attribute of that name; then the callback gets true.
    static void loadGame(const std::string& fileName, const rt::Function& onComplete = rt::Function());
    static void saveData(const std::string& fileName, const std::string& tag, const rt::Dynamic& value,
                         const rt::Function& onComplete = rt::Function());
    // The stored value (null when never written); the callback gets true either way.
    static rt::Dynamic loadData(const std::string& fileName, const std::string& tag,
                                const rt::Function& onComplete = rt::Function());
    static bool checkData(const std::string& fileName, const std::string& tag);
    static void setSavable(const std::string& attributeName, bool flag);

    template <class Table>
    static void byName(Table& table) {
        table.staticMethod("saveGame", &saveGame);
        table.staticMethod("loadGame", &loadGame);
        table.staticMethod("saveData", &saveData);
        table.staticMethod("loadData", &loadData);
        table.staticMethod("checkData", &checkData);
        table.staticMethod("setSavable", &setSavable);
    }
};

}  // namespace tindral::behavior::api
