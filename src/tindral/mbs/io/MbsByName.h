#pragma once

// What the by-name tables of the data-format library share: the runtime forms of the library's values that are
// not runtime values themselves (dynamic values, byte buffers, object pools, type lists), and the table of a
// record view, written once for every view from its schema entry.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "tindral/mbs/core/MbsField.h"
#include "tindral/mbs/core/MbsType.h"
#include "tindral/mbs/io/MbsDynamic.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsIO.h"
#include "tindral/mbs/io/MbsObject.h"
#include "tindral/mbs/io/MbsView.h"

namespace tindral::mbs::io::byname {

// An object pool by name: one view per record type, keyed by the type's identity.
using Pool = rt::ObjectMap<core::MbsType, std::shared_ptr<MbsObject>>;

// A value as the format stores it: null, a boolean, an integer, a float, a text or a view or cursor; anything
// else is stored as null.
inline MbsDynamic fromDynamic(const rt::Dynamic& value) {
    switch (value.kind()) {
        case rt::Dynamic::Kind::Bool:
            return value.toBool();
        case rt::Dynamic::Kind::Int:
            return static_cast<std::int32_t>(value.toInt());
        case rt::Dynamic::Kind::Float:
            return static_cast<double>(value.toFloat());
        case rt::Dynamic::Kind::String:
            return *value.stringPtr();
        case rt::Dynamic::Kind::Object:
            if (auto object = value.as<MbsObject>()) return object;
            return {};
        default:
            return {};
    }
}

// The data every read goes through; by name it may arrive as null, which no read can use.
inline MbsIO& data(const std::shared_ptr<MbsIO>& data) {
    if (!data) throw rt::TextError{"Null Object Reference"};
    return *data;
}

// Bytes by name: an array of byte values (each taken modulo 256).
inline std::vector<std::uint8_t> bytes(const std::shared_ptr<rt::DynamicArray>& values) {
    std::vector<std::uint8_t> out;
    if (!values) return out;
    out.reserve(values->items().size());
    for (const rt::Dynamic& v : values->items()) out.push_back(static_cast<std::uint8_t>(v.toInt() & 0xFF));
    return out;
}

template <class T>
std::shared_ptr<rt::Array<std::shared_ptr<T>>> array(const std::vector<std::shared_ptr<T>>& items) {
    auto out = std::make_shared<rt::Array<std::shared_ptr<T>>>();
    for (const auto& item : items) out->push(item);
    return out;
}

inline std::shared_ptr<rt::StringMap<std::shared_ptr<core::MbsType>>> map(
    const std::unordered_map<std::string, std::shared_ptr<core::MbsType>>& types) {
    auto out = std::make_shared<rt::StringMap<std::shared_ptr<core::MbsType>>>();
    for (const auto& [name, type] : types) out->set(name, type);
    return out;
}

// Runs a read with a pool: the pool by name lends its views to the library's pool and takes back the new ones.
template <class Read>
rt::Dynamic withPool(const std::shared_ptr<Pool>& pool, Read&& read) {
    MbsObjectPool lent;
    if (pool) {
        for (const auto& type : pool->keys()) lent.emplace(type, pool->get(type));
    }
    rt::Dynamic value = ::tindral::mbs::io::toDynamic(read(lent));
    if (pool) {
        for (const auto& [type, view] : lent) pool->set(type, view);
    }
    return value;
}

// A member that is reached by name but not written there: the schema's field descriptors and record types are
// fixed once built, and a view's getters re-point its cached cursors and never expect one to be missing.
template <class T>
const T* readOnly(T* p) {
    return p;
}
template <class T, class B>
auto readOnly(T B::*m) -> const T B::* {
    return m;
}

}  // namespace tindral::mbs::io::byname

// The by-name table of a record view declared with TINDRAL_MBS_VIEW_BY_NAME, in the views' member order: the
// field descriptors, the record type, initializeType and the list maker as statics; the cached cursor or view of
// each list and embedded field as a field; getMbsType, allocateNew and each field's getter and setter (a list's
// creator) as operations. A dynamic field reads and writes through the runtime's dynamic values. The parent is
// the view's own ParentView, so the table needs no name of the view's namespace.
#define TINDRAL_MBS_T_STATIC(field_, Field_, Kind_, Elem_) \
    table.staticField(#field_, ::tindral::mbs::io::byname::readOnly(&Self::field_));
// The cursors are protected: a local subclass names them.
#define TINDRAL_MBS_T_CURSOR(field_, Field_, Kind_, Elem_) TINDRAL_MBS_T_CURSOR_##Kind_(field_)
#define TINDRAL_MBS_T_CURSOR_BOOL(field_)
#define TINDRAL_MBS_T_CURSOR_INT(field_)
#define TINDRAL_MBS_T_CURSOR_FLOAT(field_)
#define TINDRAL_MBS_T_CURSOR_STRING(field_)
#define TINDRAL_MBS_T_CURSOR_DYNAMIC(field_)
#define TINDRAL_MBS_T_CURSOR_CACHED(field_)                                               \
    {                                                                                     \
        struct Cached : Self {                                                            \
            static constexpr auto member() { return &Cached::_##field_; }                 \
        };                                                                                \
        table.field("_" #field_, ::tindral::mbs::io::byname::readOnly(Cached::member())); \
    }
#define TINDRAL_MBS_T_CURSOR_INT_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_FLOAT_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_STRING_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_BOOL_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_DYNAMIC_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_RECORD_LIST(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_CURSOR_EMBED(field_) TINDRAL_MBS_T_CURSOR_CACHED(field_)
#define TINDRAL_MBS_T_ACCESSORS(field_, Field_, Kind_, Elem_) TINDRAL_MBS_T_##Kind_(field_, Field_)
#define TINDRAL_MBS_T_SCALAR(field_, Field_) \
    RT_METHOD(get##Field_);                  \
    RT_METHOD(set##Field_);
#define TINDRAL_MBS_T_BOOL(field_, Field_) TINDRAL_MBS_T_SCALAR(field_, Field_)
#define TINDRAL_MBS_T_INT(field_, Field_) TINDRAL_MBS_T_SCALAR(field_, Field_)
#define TINDRAL_MBS_T_FLOAT(field_, Field_) TINDRAL_MBS_T_SCALAR(field_, Field_)
#define TINDRAL_MBS_T_STRING(field_, Field_) TINDRAL_MBS_T_SCALAR(field_, Field_)
#define TINDRAL_MBS_T_DYNAMIC(field_, Field_)                                                          \
    table.method(                                                                                      \
        "get" #Field_, +[](Self& view) { return ::tindral::mbs::io::toDynamic(view.get##Field_()); }); \
    table.method(                                                                                      \
        "set" #Field_, +[](Self& view, const ::rt::Dynamic& value) {                                   \
            view.set##Field_(::tindral::mbs::io::byname::fromDynamic(value));                          \
        });
#define TINDRAL_MBS_T_LIST(field_, Field_) \
    RT_METHOD(get##Field_);                \
    RT_METHOD(create##Field_);
#define TINDRAL_MBS_T_INT_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_FLOAT_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_STRING_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_BOOL_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_DYNAMIC_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_RECORD_LIST(field_, Field_) TINDRAL_MBS_T_LIST(field_, Field_)
#define TINDRAL_MBS_T_EMBED(field_, Field_) RT_METHOD(get##Field_);
// A list made by name is made over data, never without.
#define TINDRAL_MBS_T_RECORD_STATIC(Class_, Static_, Parent_)                                  \
    RT_PARENT(Self::ParentView);                                                               \
    table.staticField(#Static_, ::tindral::mbs::io::byname::readOnly(&Self::Static_));         \
    RT_STATIC_METHOD(initializeType);                                                          \
    table.staticMethod(                                                                        \
        "new_" #Class_ "_list", +[](const std::shared_ptr<::tindral::mbs::io::MbsIO>& data_) { \
            ::tindral::mbs::io::byname::data(data_);                                           \
            return Self::new_##Class_##_list(data_);                                           \
        });
#define TINDRAL_MBS_T_RECORD_OPS(Class_, Static_, Parent_) \
    RT_METHOD(getMbsType);                                 \
    RT_METHOD(allocateNew);

// Creation by name takes the data, as the view's constructor does; without data there is no view to make.
#define TINDRAL_MBS_VIEW_TABLE(Namespace_, Class_)                                               \
    RT_CLASS_BEGIN(Namespace_::Class_)                                                           \
        table.factory([](std::span<const ::rt::Dynamic> args) -> std::shared_ptr<::rt::Object> { \
            auto data_ = args.empty() ? nullptr : args[0].as<::tindral::mbs::io::MbsIO>();       \
            ::tindral::mbs::io::byname::data(data_);                                             \
            return std::make_shared<Self>(data_);                                                \
        });                                                                                      \
        TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_T_STATIC)                    \
            TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_T_RECORD_STATIC, TINDRAL_MBS_F_NONE)         \
                TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_T_CURSOR)            \
                    TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_T_RECORD_OPS, TINDRAL_MBS_F_NONE)    \
                        TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_T_ACCESSORS) \
    RT_CLASS_END()
