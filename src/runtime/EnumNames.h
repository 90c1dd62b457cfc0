#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>

namespace rt {

// One row of a by-name table: the name a text form uses, and what it stands for.
template <class V>
struct NameRow {
    std::string_view name;
    V value;
};

// The names of an enumeration's values, read both ways; one table per enumeration, one row per line in the
// enumeration's declaration order, columns aligned by hand (the formatter is kept off the table):
//
//   // clang-format off
//   constexpr auto BLEND_NAMES = rt::enumNames<BlendMode>({
//       {"add",   BlendMode::ADD},
//       {"alpha", BlendMode::ALPHA},
//   });
//   // clang-format on
//   BLEND_NAMES.value("add")         // BlendMode::ADD (std::nullopt for a name not in the table)
//   BLEND_NAMES.name(BlendMode::ADD) // "add"
//
// Names match exactly (case counts). Both lookups walk the rows in order and the first match wins, so a value with
// two names prints as its first. Anything looked up by name fits (a table of setters by attribute name), and a
// by-name class table can list the rows (`for (const auto& row : NAMES)`).
template <class V, std::size_t N>
struct EnumNames {
    std::array<NameRow<V>, N> rows;

    constexpr std::optional<V> value(std::string_view name) const {
        for (const auto& row : rows)
            if (row.name == name) return row.value;
        return std::nullopt;
    }
    constexpr V valueOr(std::string_view name, V fallback) const { return value(name).value_or(fallback); }

    constexpr std::optional<std::string_view> name(const V& value) const requires std::equality_comparable<V> {
        for (const auto& row : rows)
            if (row.value == value) return row.name;
        return std::nullopt;
    }
    constexpr std::string_view nameOr(const V& value,
                                      std::string_view fallback) const requires std::equality_comparable<V> {
        return name(value).value_or(fallback);
    }

    constexpr auto begin() const { return rows.begin(); }
    constexpr auto end() const { return rows.end(); }
    static constexpr std::size_t size() { return N; }
};

template <class V, std::size_t N>
constexpr EnumNames<V, N> enumNames(const NameRow<V> (&rows)[N]) {
    return {std::to_array(rows)};
}

}  // namespace rt
