#pragma once

#include <memory>
#include <string>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Map.h"
#include "tindral/behavior/BehaviorInstance.h"
#include "tindral/mbs/io/MbsDynamic.h"

namespace tindral::mbs::io {
class MbsDynamicList;
class MbsList;
template <class E>
class MbsListOf;
}  // namespace tindral::mbs::io

namespace tindral::io::mbs::snippet {
class MbsAttribute;
class MbsAttributeDef;
class MbsSnippet;
}  // namespace tindral::io::mbs::snippet

namespace tindral::io {

// Decodes the attribute values of the game data by their type text: "list" becomes an array, "map" a text-keyed
// map (nested to any depth), anything else stays as stored. Attributes and behaviours are keyed by their
// integer ID written as decimal text. An empty stored list or map decodes to null.
class AttributeValues {
public:
    using ValueMap = rt::StringMap<rt::Dynamic>;
    using BehaviorMap = behavior::BehaviorInstance::Map;
    using AttributeList = ::tindral::mbs::io::MbsListOf<mbs::snippet::MbsAttribute>;
    using SnippetList = ::tindral::mbs::io::MbsListOf<mbs::snippet::MbsSnippet>;

    AttributeValues() = delete;

    static rt::Dynamic readAttributeDef(const std::string& type, mbs::snippet::MbsAttributeDef& def);
    static rt::Dynamic readAttribute(const std::string& type, mbs::snippet::MbsAttribute& attribute);
    static std::shared_ptr<behavior::BehaviorInstance::Values> readBehaviorProperties(const std::shared_ptr<AttributeList>& list);
    static std::shared_ptr<BehaviorMap> readBehaviors(const std::shared_ptr<SnippetList>& list);
    static std::shared_ptr<rt::DynamicArray> readList(const std::shared_ptr<::tindral::mbs::io::MbsDynamicList>& list);
    // A list of MbsMapElement records; a list of any other record gives null.
    static std::shared_ptr<ValueMap> readMap(const std::shared_ptr<::tindral::mbs::io::MbsList>& list);

    // A stored value as a dynamic value: scalars as they are, views and cursors as objects.
    static rt::Dynamic toDynamic(const ::tindral::mbs::io::MbsDynamic& value);

    // Deeper nesting than this is damage (a list can name itself): a text error.
    static constexpr int MAX_DEPTH = 256;

private:
    static rt::Dynamic decode(const std::string& type, const ::tindral::mbs::io::MbsDynamic& value);
    static std::shared_ptr<ValueMap> readMap(const std::shared_ptr<::tindral::mbs::io::MbsList>& list, int depth);
};

}  // namespace tindral::io
