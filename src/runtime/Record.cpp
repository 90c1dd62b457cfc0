/*
 * Keeps a record's fields in one vector and finds them by scanning it through indexOf, which get,
 * set and remove all start from. Only the vector constructor uses a hash index, a temporary one.
 */
#include "runtime/Record.h"

#include <unordered_map>

#include "runtime/TextFormGuard.h"

namespace rt {

Record::Record(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields) set(name, value);
}

Record::Record(std::vector<Field> fields) {
    // The keys are views of the names inside fields_, not of those in the argument, which are
    // moved out. For a=1, b=2, a=3 the third entry finds position 0, and the result is a=3, b=2.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(fields.size());
    fields_.reserve(fields.size());
    for (auto& [name, value] : fields) {
        if (auto it = index.find(name); it != index.end()) {
            fields_[it->second].second = std::move(value);
            continue;
        }
        fields_.emplace_back(std::move(name), std::move(value));
        // Reserved above, so the kept names never move.
        index.emplace(fields_.back().first, fields_.size() - 1);
    }
}

Int Record::indexOf(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].first == name) return static_cast<Int>(i);
    }
    return -1;
}

Dynamic Record::get(std::string_view name) const {
    Int i = indexOf(name);
    return i < 0 ? Dynamic() : fields_[static_cast<std::size_t>(i)].second;
}

void Record::set(std::string_view name, Dynamic value) {
    Int i = indexOf(name);
    if (i < 0) {
        fields_.emplace_back(std::string(name), std::move(value));
    } else {
        fields_[static_cast<std::size_t>(i)].second = std::move(value);
    }
}

bool Record::remove(std::string_view name) {
    Int i = indexOf(name);
    if (i < 0) return false;
    // The fields behind it move down one place and keep their order.
    fields_.erase(fields_.begin() + i);
    return true;
}

std::vector<std::string> Record::fieldNames() const {
    std::vector<std::string> out;
    out.reserve(fields_.size());
    for (const auto& f : fields_) out.push_back(f.first);
    return out;
}

std::string Record::toString() const {
    // The guard counts the nested text forms on this thread until it goes out of scope. With a
    // limit of 32, the 33rd level prints "{...}", which ends the recursion of a record that
    // contains itself.
    TextFormGuard guard;
    if (guard.tooDeep()) return "{...}";
    if (fields_.empty()) return "{}";
    std::string out = "{ ";
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i) out += ", ";
        out += fields_[i].first;
        out += " : ";
        out += fields_[i].second.toString();
    }
    out += " }";
    return out;
}

}  // namespace rt
