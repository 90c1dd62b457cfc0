#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tindral/mbs/core/MbsField.h"
#include "tindral/mbs/core/MbsType.h"

namespace tindral::mbs::io {
class MbsList;
}

namespace tindral::mbs::core {

// A record type: fields packed back to back after the parent's, and the factory of its record view.
class ComposedType : public MbsType {
public:
    RT_CLASS()

    using Instantiator = std::shared_ptr<io::MbsObject> (*)(const std::shared_ptr<io::MbsIO>& data);

    explicit ComposedType(std::string name);

    void setInstantiator(Instantiator instantiator);
    // Must come before the first createField: the own fields start at the parent's size.
    void inherit(const std::shared_ptr<ComposedType>& parent);
    std::shared_ptr<MbsField> createField(const std::string& name, const std::shared_ptr<MbsType>& type);

    const std::shared_ptr<ComposedType>& getParent() const { return parent; }
    const std::vector<std::shared_ptr<MbsField>>& getFields() const { return fields; }

    std::shared_ptr<io::MbsObject> createInstance(const std::shared_ptr<io::MbsIO>& data) override;
    std::shared_ptr<io::MbsList> createList(const std::shared_ptr<io::MbsIO>& data);

    std::shared_ptr<ComposedType> parent;
    std::vector<std::shared_ptr<MbsField>> fields;
    Instantiator instantiator = nullptr;
};

}  // namespace tindral::mbs::core
