/*
 * Builds a behaviour template from its definition. readBehavior walks the attribute list and has
 * readAttribute decode each default value through AttributeValues, passing along the behaviour's
 * event flag because that flag also decides whether an attribute is hidden.
 */
#include "tindral/io/BehaviorReader.h"

#include <string>

#include "tindral/io/AttributeValues.h"
#include "tindral/io/mbs/snippet/MbsAttributeDef.h"
#include "tindral/io/mbs/snippet/MbsSnippetDef.h"

namespace tindral::io {

std::shared_ptr<behavior::Behavior> BehaviorReader::readBehavior(mbs::snippet::MbsSnippetDef& definition) {
    const rt::Int id = definition.getId();
    std::string name = definition.getName();
    std::string classname = definition.getClassname();
    const bool attachedEvent = definition.getAttachedEvent();
    std::string type = definition.getType();

    auto attributes = std::make_shared<behavior::Behavior::Attributes>();
    const auto& list = definition.getAttributes();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& attribute = *list->getNextObject();
        // The key has the same decimal form that AttributeValues gives to a behaviour's stored
        // properties, so attribute 12 is found under "12" in both maps. A repeated ID keeps the
        // last attribute.
        attributes->set(std::to_string(attribute.getId()), readAttribute(attribute, attachedEvent));
    }
    return std::make_shared<behavior::Behavior>(rt::Dynamic(), nullptr, id, std::move(name), std::move(classname), true,
                                                true, std::move(attributes), std::move(type), attachedEvent);
}

std::shared_ptr<behavior::Attribute> BehaviorReader::readAttribute(mbs::snippet::MbsAttributeDef& definition,
                                                                   bool attachedEvent) {
    // Read once for two uses: it picks how the default value is decoded, and it is kept in the
    // attribute.
    const std::string type = definition.getType();
    return std::make_shared<behavior::Attribute>(definition.getId(), definition.getName(), definition.getFullname(),
                                                 AttributeValues::readAttributeDef(type, definition), type,
                                                 rt::Dynamic(), attachedEvent || definition.getHidden());
}

}  // namespace tindral::io
