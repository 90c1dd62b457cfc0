#pragma once

#include <memory>

#include "tindral/behavior/Attribute.h"
#include "tindral/behavior/Behavior.h"

namespace tindral::io::mbs::snippet {
class MbsAttributeDef;
class MbsSnippetDef;
}  // namespace tindral::io::mbs::snippet

namespace tindral::io {

// Turns a behaviour definition of the behaviour file into its template.
class BehaviorReader {
public:
    BehaviorReader() = delete;

    static std::shared_ptr<behavior::Behavior> readBehavior(mbs::snippet::MbsSnippetDef& definition);
    // Every attribute of an event behaviour is hidden, whatever its record says.
    static std::shared_ptr<behavior::Attribute> readAttribute(mbs::snippet::MbsAttributeDef& definition,
                                                              bool attachedEvent);
};

}  // namespace tindral::io
