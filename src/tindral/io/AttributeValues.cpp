/*
 * Turns stored game data into dynamic values, arrays, maps and behaviour instances. For attributes
 * the type text picks the decoder, while inside a map the kind of the stored value itself decides.
 * Enabled snippets become instances that carry their decoded properties. The lists are read
 * through a moving cursor, so each loop takes exactly one item per pass.
 */
#include "tindral/io/AttributeValues.h"

#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "tindral/io/mbs/snippet/MbsAttribute.h"
#include "tindral/io/mbs/snippet/MbsAttributeDef.h"
#include "tindral/io/mbs/snippet/MbsMapElement.h"
#include "tindral/io/mbs/snippet/MbsSnippet.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsList.h"

namespace tindral::io {

using ::tindral::mbs::io::mbsAs;
using ::tindral::mbs::io::MbsDynamic;
using ::tindral::mbs::io::MbsDynamicList;
using ::tindral::mbs::io::MbsList;

rt::Dynamic AttributeValues::toDynamic(const MbsDynamic& value) {
    return std::visit(
        [](const auto& v) -> rt::Dynamic {
            using V = std::decay_t<decltype(v)>;
            // An empty stored value has nothing to wrap and becomes a default Dynamic; each other
            // alternative is passed on with its own type.
            if constexpr (std::is_same_v<V, std::monostate>) {
                return rt::Dynamic();
            } else {
                return rt::Dynamic(v);
            }
        },
        value);
}

rt::Dynamic AttributeValues::decode(const std::string& type, const MbsDynamic& value) {
    // A stored value that is not of the kind its type text names converts to a null pointer, which
    // readList and readMap return as null.
    if (type == "list") return rt::Dynamic(readList(mbsAs<MbsDynamicList>(value)));
    if (type == "map") return rt::Dynamic(readMap(mbsAs<MbsList>(value)));
    return toDynamic(value);
}

rt::Dynamic AttributeValues::readAttributeDef(const std::string& type, mbs::snippet::MbsAttributeDef& def) {
    return decode(type, def.getDefaultValue());
}

rt::Dynamic AttributeValues::readAttribute(const std::string& type, mbs::snippet::MbsAttribute& attribute) {
    return decode(type, attribute.getValue());
}

std::shared_ptr<behavior::BehaviorInstance::Values> AttributeValues::readBehaviorProperties(
    const std::shared_ptr<AttributeList>& list) {
    auto map = std::make_shared<behavior::BehaviorInstance::Values>();
    // A missing list gives an empty map rather than null, so callers can use the result without a
    // test; readList and readMap do return null.
    if (!list) return map;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& attribute = *list->getNextObject();
        map->set(std::to_string(attribute.getId()), readAttribute(attribute.getType(), attribute));
    }
    return map;
}

std::shared_ptr<AttributeValues::BehaviorMap> AttributeValues::readBehaviors(const std::shared_ptr<SnippetList>& list) {
    auto map = std::make_shared<BehaviorMap>();
    if (!list) return map;
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        auto& snippet = *list->getNextObject();
        // The snippet has already been taken from the list, so skipping it here still leaves the
        // cursor on the next one.
        if (!snippet.getEnabled()) continue;
        const rt::Int id = snippet.getId();
        auto values = readBehaviorProperties(snippet.getProperties());
        // If two enabled snippets share an ID, the later one replaces the earlier.
        map->set(std::to_string(id), std::make_shared<behavior::BehaviorInstance>(id, std::move(values)));
    }
    return map;
}

std::shared_ptr<rt::DynamicArray> AttributeValues::readList(const std::shared_ptr<MbsDynamicList>& list) {
    if (!list) return nullptr;
    auto array = std::make_shared<rt::DynamicArray>();
    // Items go through toDynamic, not decode, so a list stored inside a list stays a stored list
    // object and is not turned into an array.
    for (rt::Int i = 0, n = list->length(); i < n; ++i) array->push(toDynamic(list->readObject()));
    return array;
}

std::shared_ptr<AttributeValues::ValueMap> AttributeValues::readMap(const std::shared_ptr<MbsList>& list) {
    return readMap(list, 0);
}

std::shared_ptr<AttributeValues::ValueMap> AttributeValues::readMap(const std::shared_ptr<MbsList>& list, int depth) {
    if (!list) return nullptr;
    // An empty list block has no element type; a list of other records is not a map.
    if (list->type && list->type != mbs::snippet::MbsMapElement::recordType()) return nullptr;
    // The outermost map has depth 0, so 256 maps within one another are read and the 257th throws.
    // Without the limit, a list that contains itself would recurse until the stack ran out.
    if (depth >= MAX_DEPTH) throw rt::TextError("Can't read mbs. Values nested too deeply.");
    auto map = std::make_shared<ValueMap>();
    for (rt::Int i = 0, n = list->length(); i < n; ++i) {
        // The record type test above is what makes this unchecked cast valid.
        auto element = std::static_pointer_cast<mbs::snippet::MbsMapElement>(list->getNextObject());
        // Key and value are taken before the recursion, which reads more records of this same type
        // and could move a shared view.
        std::string key = element->getKey();
        MbsDynamic stored = element->getValue();
        rt::Dynamic value;
        if (auto inner = mbsAs<MbsDynamicList>(stored)) {
            value = rt::Dynamic(readList(inner));
        } else if (auto records = mbsAs<MbsList>(stored)) {
            value = rt::Dynamic(readMap(records, depth + 1));
        } else {
            value = toDynamic(stored);
        }
        // A repeated key keeps its last value.
        map->set(std::move(key), std::move(value));
    }
    return map;
}

}  // namespace tindral::io
