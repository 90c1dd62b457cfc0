#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "tindral/behavior/Behavior.h"
#include "tindral/behavior/ScriptFrame.h"

namespace scripts {

// A scene script that answers the message "reply" with its _reply, or fails with a text error when _fail is set.
class MessageProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(MessageProbe)

    rt::Dynamic _reply;
    bool _fail = false;

    void init() override {
        ++inits;
        if (_fail) throw rt::TextError("init failed");
    }
    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
    rt::Dynamic reply() {
        if (_fail) throw rt::TextError("bad reply");
        return _reply;
    }

    int inits = 0;
    std::vector<std::string> forwarded;
};

// A scene script without the message.
class SilentProbe : public tindral::behavior::SceneScript {
    TINDRAL_SCENE_SCRIPT(SilentProbe)

    void forwardMessage(const std::string& msg) override { forwarded.push_back(msg); }
    std::vector<std::string> forwarded;
};

}  // namespace scripts

namespace tindral::test {

// A scene behaviour of the probe class, its attributes given as (name, type, value).
struct AttributeSpec {
    std::string name, type;
    rt::Dynamic value;
    bool hidden = false;
};

inline std::shared_ptr<behavior::Behavior> sceneBehavior(const std::shared_ptr<rt::Object>& engine,
                                                         const std::string& name, const std::string& classname,
                                                         const std::vector<AttributeSpec>& attributes = {},
                                                         rt::Dynamic parent = {}, const std::string& type = "scene") {
    auto map = std::make_shared<behavior::Behavior::Attributes>();
    rt::Int id = 0;
    for (const AttributeSpec& a : attributes) {
        ++id;
        map->set(std::to_string(id), std::make_shared<behavior::Attribute>(id, a.name, a.name, a.value, a.type,
                                                                           rt::Dynamic(), a.hidden));
    }
    return std::make_shared<behavior::Behavior>(parent.isNull() ? rt::Dynamic(engine) : parent, engine, 1, name,
                                                classname, true, false, map, type, false);
}

}  // namespace tindral::test

namespace scripts {

// An actor script with one attribute "Value" of whatever kind the test gives it.
class AttributeProbe : public tindral::behavior::ActorScript {
    TINDRAL_ACTOR_SCRIPT(AttributeProbe)

    rt::Dynamic _Value;
};

}  // namespace scripts
