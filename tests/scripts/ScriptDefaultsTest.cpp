// Each script's attribute defaults are written once, in its table: a script created by name holds the values its
// table gives, one created empty holds the type defaults, and no header gives an attribute a value of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/ScriptClassHeaders.h"
#include "runtime/ClassRegistry.h"
#include "scripts/RegisterAll.h"
#include "scripts/ScriptClasses.def"
#include "tindral/behavior/ActorScript.h"
#include "tindral/behavior/Script.h"

namespace tindral::test {

namespace script_defaults_test {

struct ScriptClass {
    std::string dotted;
    std::string file;  // the file stem of its header and table
};

std::vector<ScriptClass> scriptClasses() {
    std::vector<ScriptClass> all;
#define TINDRAL_LIST_SCRIPT_CLASS(Cls) all.push_back({Cls::staticClass().name(), Cls::staticClass().name().substr(8)});
    TINDRAL_SCRIPT_CLASSES(TINDRAL_LIST_SCRIPT_CLASS)
#undef TINDRAL_LIST_SCRIPT_CLASS
    return all;
}

std::string sourceText(const std::string& file) {
    std::ifstream in(std::string(TINDRAL_SOURCE_DIR) + "/src/scripts/" + file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value a plain literal of the table stands for; false for an expression the test does not read.
bool literalValue(const std::string& text, rt::Dynamic& value) {
    static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
    if (text == "true" || text == "false") {
        value = rt::Dynamic(text == "true");
    } else if (text == "nullptr") {
        value = rt::Dynamic();
    } else if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        value = rt::Dynamic(text.substr(1, text.size() - 2));
    } else if (std::regex_match(text, number)) {
        value = rt::Dynamic(std::stod(text));
    } else {
        return false;
    }
    return true;
}

bool sameValue(const rt::Dynamic& a, const rt::Dynamic& b) {
    if (a.isNumber() && b.isNumber()) return a.toFloat() == b.toFloat();
    if (b.isString()) return a.toString() == b.toString();
    return a == b;
}

bool isTypeDefault(const rt::Dynamic& v) {
    if (v.isNumber()) return v.toFloat() == 0;
    if (v.isBool()) return !v.toBool();
    if (v.isString()) return v.toString().empty();
    return v.isNull();
}

}  // namespace script_defaults_test

using script_defaults_test::ScriptClass;

TEST(ScriptDefaultsTest, EveryScriptHoldsItsTableDefaultsAndNoHeaderStatesAnother) {
    scripts::registerAll();
    // SCRIPT_ATTRIBUTE("Name", _Field, default); a default may run over several lines.
    const std::regex entry(R"re(SCRIPT_ATTRIBUTE\("[^"]*",\s*(_\w+),\s*([\s\S]*?)\);)re");
    int scriptCount = 0, tableValues = 0;
    for (const ScriptClass& cls : script_defaults_test::scriptClasses()) {
        SCOPED_TRACE(cls.dotted);
        auto empty = std::dynamic_pointer_cast<behavior::Script>(rt::ClassRegistry::createEmptyInstance(cls.dotted));
        if (cls.dotted == "scripts.TindralPreloader") continue;  // the preloader is no script
        ASSERT_TRUE(empty);
        const bool actorScript = std::dynamic_pointer_cast<behavior::ActorScript>(empty) != nullptr;
        std::vector<rt::Dynamic> args{rt::Dynamic(0), rt::Dynamic()};
        if (actorScript) args.emplace_back();
        auto created = std::dynamic_pointer_cast<behavior::Script>(rt::ClassRegistry::createInstance(cls.dotted, args));
        ASSERT_TRUE(created);
        ++scriptCount;

        const std::string header = script_defaults_test::sourceText(cls.file + ".h");
        const std::string table = cls.dotted == "scripts.SceneEvents_0"
                                      ? script_defaults_test::sourceText("SceneEvents_0.cpp")
                                      : script_defaults_test::sourceText(cls.file + ".cpp");
        ASSERT_FALSE(header.empty());
        std::set<std::string> inTable;
        for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
            inTable.insert((*it)[1].str());
        }
        for (const std::string& field : created->listFields()) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(script_defaults_test::isTypeDefault(empty->getFieldByName(field)));
            // The script's own attributes are its fields named "_" + the attribute's name.
            if (field.front() != '_') continue;
            EXPECT_TRUE(inTable.count(field)) << "the attribute has no default in its table";
            // "_Field = 0.5" or "_Field{0.5}"; an empty "{}" is the type default an empty script needs.
            EXPECT_FALSE(std::regex_search(header, std::regex("\\b" + field + R"(\s*(=[^=]|\{\s*[^}\s]))")))
                << "the header gives the attribute a value; its table is the one place for it";
        }
        for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
            rt::Dynamic expected;
            if (!script_defaults_test::literalValue((*it)[2].str(), expected)) continue;
            ++tableValues;
            EXPECT_TRUE(script_defaults_test::sameValue(created->getFieldByName((*it)[1].str()), expected))
                << (*it)[1].str() << " should start at " << (*it)[2].str();
        }
    }
    EXPECT_GT(scriptCount, 100);
    EXPECT_GT(tableValues, 100);
}

}  // namespace tindral::test
