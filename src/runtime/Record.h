#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Types.h"

namespace rt {

// An anonymous structure: Dynamic fields created and looked up by name, kept in insertion order.
class Record final : public Object {
public:
    using Field = std::pair<std::string, Dynamic>;

    Record() = default;
    Record(std::initializer_list<Field> fields);
    // The fields in the given order; a repeated name keeps its first place and takes the last value. Linear in
    // the number of fields, where setting them one by one is quadratic.
    explicit Record(std::vector<Field> fields);
    static std::shared_ptr<Record> make() { return std::make_shared<Record>(); }
    static std::shared_ptr<Record> make(std::initializer_list<Field> fields) {
        return std::make_shared<Record>(fields);
    }
    static std::shared_ptr<Record> make(std::vector<Field> fields) {
        return std::make_shared<Record>(std::move(fields));
    }

    bool has(std::string_view name) const noexcept { return indexOf(name) >= 0; }
    // A missing field reads as null.
    Dynamic get(std::string_view name) const;
    // A new field goes last; an existing one keeps its place.
    void set(std::string_view name, Dynamic value);
    bool remove(std::string_view name);
    void clear() { fields_.clear(); }

    Int count() const noexcept { return static_cast<Int>(fields_.size()); }
    std::vector<std::string> fieldNames() const;
    const std::vector<Field>& fields() const noexcept { return fields_; }

    // "{ a : 1, b : x }"
    std::string toString() const override;

private:
    Int indexOf(std::string_view name) const noexcept;

    std::vector<Field> fields_;
};

}  // namespace rt
