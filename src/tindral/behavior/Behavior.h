#pragma once

#include <memory>
#include <string>

#include "runtime/Dynamic.h"

#include "runtime/Class.h"
#include "runtime/Object.h"
#include "runtime/OrderedMap.h"
#include "tindral/behavior/Attribute.h"

namespace tindral::behavior {
class Script;
}

namespace tindral::behavior {

// One behaviour: a template read from the game data (no owner, no engine, no script), or a behaviour attached
// to an actor or the scene, which holds its script.
class Behavior : public rt::Object {
public:
    RT_CLASS()

    // In the game data's order.
    using Attributes = rt::OrderedMap<std::shared_ptr<Attribute>>;

    Behavior() = default;
    // With an engine, the script class is looked up by classname; a template has none and never looks.
    Behavior(rt::Dynamic parent, std::shared_ptr<rt::Object> engine, rt::Int ID, std::string name,
             std::string classname, bool enabled, bool drawable, std::shared_ptr<Attributes> attributes,
             std::string type, bool isEvent);

    rt::Dynamic parent;
    std::shared_ptr<rt::Object> engine;
    bool enabled = false;
    bool drawable = false;
    bool isEvent = false;
    rt::Int ID = 0;
    std::string name;
    std::string type;
    std::string classname;
    std::shared_ptr<rt::Class> cls;
    std::shared_ptr<Script> script;
    std::shared_ptr<Attributes> attributes;

    // Creates the script, writes the attributes into it and runs its init unless skipInit.
    void initScript(bool skipInit = false);
    void initAttributes();
};

}  // namespace tindral::behavior
