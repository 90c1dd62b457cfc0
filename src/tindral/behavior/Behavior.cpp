#include "tindral/behavior/Behavior.h"

#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"

namespace tindral::behavior {

Behavior::Behavior(rt::Dynamic parent, std::shared_ptr<rt::Object> engine, rt::Int ID, std::string name,
                   std::string classname, bool enabled, bool drawable, std::shared_ptr<Attributes> attributes,
                   std::string type, bool isEvent)
    : parent(std::move(parent)),
      engine(std::move(engine)),
      enabled(enabled),
      drawable(drawable),
      isEvent(isEvent),
      ID(ID),
      name(std::move(name)),
      type(std::move(type)),
      classname(std::move(classname)),
      attributes(std::move(attributes)) {
    if (this->engine) cls = rt::ClassRegistry::findShared(this->classname);
}

}  // namespace tindral::behavior

RT_CLASS_BEGIN(tindral::behavior::Behavior, "com.tindral.behavior.Behavior")
    RT_FIELD(parent);
    RT_FIELD(engine);
    RT_FIELD(enabled);
    RT_FIELD(drawable);
    RT_FIELD(isEvent);
    RT_FIELD(ID);
    RT_FIELD(name);
    RT_FIELD(type);
    RT_FIELD(classname);
    RT_FIELD(cls);
    RT_FIELD(script);
    RT_FIELD(attributes);
RT_CLASS_END()
