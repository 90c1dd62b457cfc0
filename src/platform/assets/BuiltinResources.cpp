/*
 * Serves embedded files from one process-wide map of names to entries. Registration objects fill
 * it, and the lookups by name all go through find. The map copies the names but only points at the
 * entries.
 */
#include "platform/assets/BuiltinResources.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// Filled during static initialisation by the generated sources, read-only afterwards.
std::map<std::string, const BuiltinResources::Entry*, std::less<>>& table() {
    // Built on first use, so registrations may run in any order at start-up. The transparent
    // std::less<> lets find search by string_view without making a string.
    static std::map<std::string, const BuiltinResources::Entry*, std::less<>> entries;
    return entries;
}

}  // namespace

BuiltinResources::Registration::Registration(const Entry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) table().emplace(entries[i].name, &entries[i]);
}

const BuiltinResources::Entry* BuiltinResources::find(std::string_view name) {
    auto& entries = table();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second;
}

std::optional<std::string> BuiltinResources::getText(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    // Passing the size keeps zero bytes inside the file, where a plain C string would stop at the
    // first.
    return std::string(reinterpret_cast<const char*>(e->data), e->size);
}

std::optional<Bytes> BuiltinResources::getBytes(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return Bytes(e->data, e->data + e->size);
}

std::string_view BuiltinResources::view(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return {};
    return {reinterpret_cast<const char*>(e->data), e->size};
}

std::vector<std::string> BuiltinResources::names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : table()) out.push_back(name);
    return out;
}

std::string BuiltinResources::flatName(std::string_view path) {
    std::string flat(path);
    // Different paths can end up with one name: "a/b.txt" and "a-b.txt" both give "a_b_txt".
    std::replace(flat.begin(), flat.end(), '/', '_');
    std::replace(flat.begin(), flat.end(), '.', '_');
    std::replace(flat.begin(), flat.end(), '-', '_');
    return flat;
}

}  // namespace platform
