/*
 * Expands one record table several times over, each time with another pair of R and F macros, to
 * build a complete view class. The first pass opens the class, and later passes add the field
 * statics, the type set-up, the constructor initialisers, the visitor calls, the accessors and the
 * cached cursors. Within a pass the field's kind is pasted onto a macro prefix, so a new kind
 * needs a macro in each of those families. The field statics and the record type stay null until
 * initializeType has run, and the accessors dereference them, so it must run before a field is
 * touched.
 */
#pragma once

// The machinery that turns a schema table into record view classes. A table describes each record with
//
//   #define TINDRAL_MBS_RECORD_MbsCircle(R, F)
//       R(MbsCircle, MBS_CIRCLE, MbsShape)        class, record type static, parent view (TINDRAL_MBS_ROOT for none)
//       F(position, Position, EMBED, MbsPoint)    field, capitalised field, kind, element or embedded view (or _)
//       F(radius, Radius, FLOAT, _)
//
// and a header declares the class with TINDRAL_MBS_VIEW(MbsCircle) inside the view's namespace. Kinds: BOOL, INT,
// FLOAT, STRING, DYNAMIC, INT_LIST, FLOAT_LIST, STRING_LIST, BOOL_LIST, DYNAMIC_LIST, RECORD_LIST, EMBED.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsField.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/io/MbsBoolList.h"
#include "tindral/mbs/io/MbsDynamicHelper.h"
#include "tindral/mbs/io/MbsDynamicList.h"
#include "tindral/mbs/io/MbsFieldVisitor.h"
#include "tindral/mbs/io/MbsFloatList.h"
#include "tindral/mbs/io/MbsIntList.h"
#include "tindral/mbs/io/MbsList.h"
#include "tindral/mbs/io/MbsObject.h"
#include "tindral/mbs/io/MbsStringList.h"

// Ends the parent chain. The two helpers below compare a view's parent with this class and do
// nothing when they match, so a table naming it as parent gets a type that inherits nothing.
#define TINDRAL_MBS_ROOT ::tindral::mbs::io::MbsObject

namespace tindral::mbs::io::detail {

// Runs before the child's own type is made, so that inheritParent finds a finished parent type. A
// parent does the same for its own parent, so a whole chain is built from the top down, and the
// null check in initializeType ends the work early for types already built.
template <class Parent>
void initializeParent() {
    // The branch is dropped at compile time for the root, so MbsObject does not have to offer an
    // initializeType.
    if constexpr (!std::is_same_v<Parent, MbsObject>) Parent::initializeType();
}

// Called after initializeParent and before the first createField of the child, so the parent's
// type is complete when it is inherited and the child's own fields are added after it.
template <class Parent>
void inheritParent(core::ComposedType& type) {
    if constexpr (!std::is_same_v<Parent, MbsObject>) type.inherit(Parent::recordType());
}

}  // namespace tindral::mbs::io::detail

// Swallows the R entry in passes that only want the fields. The class is opened by one pass alone,
// since a second TINDRAL_MBS_R_OPEN would start another class inside the first.
#define TINDRAL_MBS_R_NONE(Class_, Static_, Parent_)
// Swallows the F entries in the pass that opens the class, so that pass emits the class head and
// nothing else.
#define TINDRAL_MBS_F_NONE(field_, Field_, Kind_, Elem_)

// Field type handed to createField.
#define TINDRAL_MBS_TYPE_BOOL(Elem_) ::tindral::mbs::core::MbsTypes::BOOLEAN
#define TINDRAL_MBS_TYPE_INT(Elem_) ::tindral::mbs::core::MbsTypes::INTEGER
#define TINDRAL_MBS_TYPE_FLOAT(Elem_) ::tindral::mbs::core::MbsTypes::FLOAT
#define TINDRAL_MBS_TYPE_STRING(Elem_) ::tindral::mbs::core::MbsTypes::STRING
#define TINDRAL_MBS_TYPE_DYNAMIC(Elem_) ::tindral::mbs::core::MbsTypes::DYNAMIC
// Every list kind is stored under the same LIST type, so the field type does not tell what the
// elements are. That knowledge sits in the cursor class chosen by the kind, and for record lists
// also in the type handed to the cursor.
#define TINDRAL_MBS_TYPE_INT_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
#define TINDRAL_MBS_TYPE_FLOAT_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
#define TINDRAL_MBS_TYPE_STRING_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
#define TINDRAL_MBS_TYPE_BOOL_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
#define TINDRAL_MBS_TYPE_DYNAMIC_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
#define TINDRAL_MBS_TYPE_RECORD_LIST(Elem_) ::tindral::mbs::core::MbsTypes::LIST
// An embedded record uses its own composed type as the field type. initializeType only brings up
// the parent, not the embedded views, so the initializeType of Elem_ has to run before the one of
// the record that embeds it; otherwise createField receives a null type.
#define TINDRAL_MBS_TYPE_EMBED(Elem_) Elem_::recordType()

// Cached cursor or view of a field, when it has one.
#define TINDRAL_MBS_CURSOR_BOOL(Elem_)
#define TINDRAL_MBS_CURSOR_INT(Elem_)
#define TINDRAL_MBS_CURSOR_FLOAT(Elem_)
#define TINDRAL_MBS_CURSOR_STRING(Elem_)
#define TINDRAL_MBS_CURSOR_DYNAMIC(Elem_)
// From here on a kind has a cursor class. The scalar kinds above expand to nothing because their
// getters return plain values and need no object to hold a position.
#define TINDRAL_MBS_CURSOR_INT_LIST(Elem_) ::tindral::mbs::io::MbsIntList
#define TINDRAL_MBS_CURSOR_FLOAT_LIST(Elem_) ::tindral::mbs::io::MbsFloatList
#define TINDRAL_MBS_CURSOR_STRING_LIST(Elem_) ::tindral::mbs::io::MbsStringList
#define TINDRAL_MBS_CURSOR_BOOL_LIST(Elem_) ::tindral::mbs::io::MbsBoolList
#define TINDRAL_MBS_CURSOR_DYNAMIC_LIST(Elem_) ::tindral::mbs::io::MbsDynamicList
// The only list kind that uses the element column of the table; the other lists ignore it, which
// is why their entries can put a bare underscore there.
#define TINDRAL_MBS_CURSOR_RECORD_LIST(Elem_) ::tindral::mbs::io::MbsListOf<Elem_>
#define TINDRAL_MBS_CURSOR_EMBED(Elem_) Elem_

#define TINDRAL_MBS_CACHE_SCALAR(field_, Elem_)
#define TINDRAL_MBS_CACHE_LIST(field_, Cursor_) std::shared_ptr<Cursor_> _##field_;
#define TINDRAL_MBS_CACHE_BOOL(field_, Elem_)
#define TINDRAL_MBS_CACHE_INT(field_, Elem_)
#define TINDRAL_MBS_CACHE_FLOAT(field_, Elem_)
#define TINDRAL_MBS_CACHE_STRING(field_, Elem_)
#define TINDRAL_MBS_CACHE_DYNAMIC(field_, Elem_)
// The member is the field name with an underscore in front, so a list field called points is
// cached in _points. It must not be renamed here alone, since the initialisers and accessors paste
// the same name.
#define TINDRAL_MBS_CACHE_INT_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_INT_LIST(Elem_)> _##field_;
#define TINDRAL_MBS_CACHE_FLOAT_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_FLOAT_LIST(Elem_)> _##field_;
#define TINDRAL_MBS_CACHE_STRING_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_STRING_LIST(Elem_)> _##field_;
#define TINDRAL_MBS_CACHE_BOOL_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_BOOL_LIST(Elem_)> _##field_;
#define TINDRAL_MBS_CACHE_DYNAMIC_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_DYNAMIC_LIST(Elem_)> _##field_;
#define TINDRAL_MBS_CACHE_RECORD_LIST(field_, Elem_) std::shared_ptr<TINDRAL_MBS_CURSOR_RECORD_LIST(Elem_)> _##field_;
// For F(position, Position, EMBED, MbsPoint) this declares std::shared_ptr<MbsPoint> _position.
// One such view serves every call of the getter.
#define TINDRAL_MBS_CACHE_EMBED(field_, Elem_) std::shared_ptr<Elem_> _##field_;

// Constructor initialisers of the caches (each with its leading comma).
#define TINDRAL_MBS_INIT_BOOL(field_, Elem_)
#define TINDRAL_MBS_INIT_INT(field_, Elem_)
#define TINDRAL_MBS_INIT_FLOAT(field_, Elem_)
#define TINDRAL_MBS_INIT_STRING(field_, Elem_)
#define TINDRAL_MBS_INIT_DYNAMIC(field_, Elem_)
// Appended straight after ParentView(data_) in the constructor. The cursor is made with the data
// but without an address, which it gets from the getter or the creator. The caches are declared in
// table order too, so the initialisers run in the order they are written.
#define TINDRAL_MBS_INIT_INT_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_INT_LIST(Elem_)>(data_))
#define TINDRAL_MBS_INIT_FLOAT_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_FLOAT_LIST(Elem_)>(data_))
#define TINDRAL_MBS_INIT_STRING_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_STRING_LIST(Elem_)>(data_))
#define TINDRAL_MBS_INIT_BOOL_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_BOOL_LIST(Elem_)>(data_))
#define TINDRAL_MBS_INIT_DYNAMIC_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_DYNAMIC_LIST(Elem_)>(data_))
// The element type is read when the outer view is constructed, not when the list is used. The
// initializeType of Elem_ must have run by then, or the cursor is given a null type.
#define TINDRAL_MBS_INIT_RECORD_LIST(field_, Elem_) \
    , _##field_(std::make_shared<TINDRAL_MBS_CURSOR_RECORD_LIST(Elem_)>(data_, Elem_::recordType()))
// Constructing a view also constructs the views it embeds, and theirs in turn. A record can
// therefore not embed itself, directly or through others, as construction would never end; a
// record list can refer back to its own type.
#define TINDRAL_MBS_INIT_EMBED(field_, Elem_) , _##field_(std::make_shared<Elem_>(data_))

// Getters, setters and list creators.
#define TINDRAL_MBS_SCALAR_ACCESSORS(field_, Field_, Type_, Param_, read_, write_) \
    Type_ get##Field_() const {                                                    \
        return this->data->read_(this->address + field_->address);                 \
    }                                                                              \
    void set##Field_(Param_ value_) {                                              \
        this->data->write_(this->address + field_->address, value_);               \
    }
// The position is the record's address plus the field's offset: with a view at 100 and a field at
// offset 8, the getter calls readBool(108) and the setter writeBool(108, value). Nothing is
// cached, so moving the view to another address changes what the next call reads.
#define TINDRAL_MBS_ACCESSORS_BOOL(field_, Field_, Elem_) \
    TINDRAL_MBS_SCALAR_ACCESSORS(field_, Field_, bool, bool, readBool, writeBool)
#define TINDRAL_MBS_ACCESSORS_INT(field_, Field_, Elem_) \
    TINDRAL_MBS_SCALAR_ACCESSORS(field_, Field_, std::int32_t, std::int32_t, readInt, writeInt)
#define TINDRAL_MBS_ACCESSORS_FLOAT(field_, Field_, Elem_) \
    TINDRAL_MBS_SCALAR_ACCESSORS(field_, Field_, double, double, readFloat, writeFloat)
// The one scalar kind whose getter and setter types differ, which is why
// TINDRAL_MBS_SCALAR_ACCESSORS takes them apart: strings are returned by value but passed in by
// reference.
#define TINDRAL_MBS_ACCESSORS_STRING(field_, Field_, Elem_) \
    TINDRAL_MBS_SCALAR_ACCESSORS(field_, Field_, std::string, const std::string&, readString, writeString)
// Dynamic values go through MbsDynamicHelper instead of a single read or write on the data, but at
// the same position as any scalar: record address plus field offset.
#define TINDRAL_MBS_ACCESSORS_DYNAMIC(field_, Field_, Elem_)                                                     \
    ::tindral::mbs::io::MbsDynamic get##Field_() const {                                                         \
        return ::tindral::mbs::io::MbsDynamicHelper::readDynamic(this->data, this->address + field_->address);   \
    }                                                                                                            \
    void set##Field_(const ::tindral::mbs::io::MbsDynamic& value_) {                                             \
        ::tindral::mbs::io::MbsDynamicHelper::writeDynamic(this->data, this->address + field_->address, value_); \
    }
// The field holds an integer, the address of the list, so a getter makes one extra hop: with the
// view at 100, the field at offset 12 and the value 400 stored at 112, the cursor is set to 400.
// Each call returns the same cursor object set anew, so two callers working on one field of one
// view share a position. The creator must allocate first, because only then does getAddress give
// the value to store in the field.
#define TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, Cursor_)                             \
    std::shared_ptr<Cursor_> get##Field_() {                                            \
        _##field_->setAddress(this->data->readInt(this->address + field_->address));    \
        return _##field_;                                                               \
    }                                                                                   \
    std::shared_ptr<Cursor_> create##Field_(std::int32_t length_) {                     \
        _##field_->allocateNew(length_);                                                \
        this->data->writeInt(this->address + field_->address, _##field_->getAddress()); \
        return _##field_;                                                               \
    }
#define TINDRAL_MBS_ACCESSORS_INT_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_INT_LIST(Elem_))
#define TINDRAL_MBS_ACCESSORS_FLOAT_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_FLOAT_LIST(Elem_))
#define TINDRAL_MBS_ACCESSORS_STRING_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_STRING_LIST(Elem_))
#define TINDRAL_MBS_ACCESSORS_BOOL_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_BOOL_LIST(Elem_))
#define TINDRAL_MBS_ACCESSORS_DYNAMIC_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_DYNAMIC_LIST(Elem_))
#define TINDRAL_MBS_ACCESSORS_RECORD_LIST(field_, Field_, Elem_) \
    TINDRAL_MBS_LIST_ACCESSORS(field_, Field_, TINDRAL_MBS_CURSOR_RECORD_LIST(Elem_))
// The record lies inside its owner, so no address is read: a view at 100 with the field at offset
// 4 gives an embedded view at 104. There is no setter; callers change the embedded record through
// the returned view. That view is shared between calls and keeps the old position after the owner
// moves, until the getter is called again.
#define TINDRAL_MBS_ACCESSORS_EMBED(field_, Field_, Elem_)      \
    std::shared_ptr<Elem_> get##Field_() {                      \
        _##field_->setAddress(this->address + field_->address); \
        return _##field_;                                       \
    }

// Visiting a field through its getter.
#define TINDRAL_MBS_VISIT_BOOL(field_, Field_) visitor_.visitBool(*this, *field_, get##Field_());
// The visitor gets the owning view, the field's description and the value already read, so it
// needs no knowledge of the record class.
#define TINDRAL_MBS_VISIT_INT(field_, Field_) visitor_.visitInt(*this, *field_, get##Field_());
#define TINDRAL_MBS_VISIT_FLOAT(field_, Field_) visitor_.visitFloat(*this, *field_, get##Field_());
#define TINDRAL_MBS_VISIT_STRING(field_, Field_) visitor_.visitString(*this, *field_, get##Field_());
#define TINDRAL_MBS_VISIT_DYNAMIC(field_, Field_) visitor_.visitDynamic(*this, *field_, get##Field_());
// The getter's result can be dereferenced unchecked because the constructor fills every list
// cache. Going through the getter also sets the cursor to the current record before the visitor
// sees it.
#define TINDRAL_MBS_VISIT_LIST(field_, Field_) visitor_.visitList(*this, *field_, *get##Field_());
#define TINDRAL_MBS_VISIT_INT_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
#define TINDRAL_MBS_VISIT_FLOAT_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
#define TINDRAL_MBS_VISIT_STRING_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
#define TINDRAL_MBS_VISIT_BOOL_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
#define TINDRAL_MBS_VISIT_DYNAMIC_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
#define TINDRAL_MBS_VISIT_RECORD_LIST(field_, Field_) TINDRAL_MBS_VISIT_LIST(field_, Field_)
// Hands over the embedded view as one item and does not walk into it; a visitor that wants the
// inner fields calls visitFields on that view itself.
#define TINDRAL_MBS_VISIT_EMBED(field_, Field_) visitor_.visitRecord(*this, *field_, *get##Field_());

// Per-field expansions used by TINDRAL_MBS_VIEW.
#define TINDRAL_MBS_F_STATIC(field_, Field_, Kind_, Elem_) \
    inline static std::shared_ptr<::tindral::mbs::core::MbsField> field_;
// The field's name in the record type is the spelling in the table, so F(radius, Radius, FLOAT, _)
// becomes radius = type_->createField("radius", MbsTypes::FLOAT). Renaming a table entry therefore
// changes the name in the type as well. Fields are created in table order, and type_ is the local
// of initializeType.
#define TINDRAL_MBS_F_CREATE(field_, Field_, Kind_, Elem_) \
    field_ = type_->createField(#field_, TINDRAL_MBS_TYPE_##Kind_(Elem_));
// These wrappers give every pass the same four-argument shape the table calls, then drop what the
// kind's macro does not need.
#define TINDRAL_MBS_F_INIT(field_, Field_, Kind_, Elem_) TINDRAL_MBS_INIT_##Kind_(field_, Elem_)
#define TINDRAL_MBS_F_ACCESSORS(field_, Field_, Kind_, Elem_) TINDRAL_MBS_ACCESSORS_##Kind_(field_, Field_, Elem_)
#define TINDRAL_MBS_F_VISIT(field_, Field_, Kind_, Elem_) TINDRAL_MBS_VISIT_##Kind_(field_, Field_)
#define TINDRAL_MBS_F_CACHE(field_, Field_, Kind_, Elem_) TINDRAL_MBS_CACHE_##Kind_(field_, Elem_)

// Leaves the class open: the closing brace is at the end of TINDRAL_MBS_VIEW_WITH. Only this pass
// sees the name of the record type static, so recordTypeSlot and recordName pass the static and
// the class name on to initializeType. That function fills the slot last, after all fields exist,
// so a non-null recordType means a finished type. The closing public label makes the field statics
// that follow accessible.
#define TINDRAL_MBS_R_OPEN(Class_, Static_, Parent_)                                                               \
    class Class_ : public Parent_ {                                                                                \
    public:                                                                                                        \
        using ParentView = Parent_;                                                                                \
        inline static std::shared_ptr<::tindral::mbs::core::ComposedType> Static_;                                 \
        static const std::shared_ptr<::tindral::mbs::core::ComposedType>& recordType() { return Static_; }         \
        static std::shared_ptr<::tindral::mbs::io::MbsObject> instantiate(                                         \
            const std::shared_ptr<::tindral::mbs::io::MbsIO>& data_) {                                             \
            return std::make_shared<Class_>(data_);                                                                \
        }                                                                                                          \
        static std::shared_ptr<::tindral::mbs::io::MbsListOf<Class_>> new_##Class_##_list(                         \
            const std::shared_ptr<::tindral::mbs::io::MbsIO>& data_) {                                             \
            return std::make_shared<::tindral::mbs::io::MbsListOf<Class_>>(data_, Static_);                        \
        }                                                                                                          \
        const std::shared_ptr<::tindral::mbs::core::ComposedType>& getMbsType() const override { return Static_; } \
                                                                                                                   \
    private:                                                                                                       \
        static std::shared_ptr<::tindral::mbs::core::ComposedType>& recordTypeSlot() { return Static_; }           \
        static constexpr const char* recordName() { return #Class_; }                                              \
                                                                                                                   \
    public:

// Declares the record view Class_ from its table entry TINDRAL_MBS_RECORD_<Class_>. A view reached by name is
// declared with TINDRAL_MBS_VIEW_BY_NAME and gets its table from TINDRAL_MBS_VIEW_TABLE (MbsByName.h).
#define TINDRAL_MBS_VIEW(Class_) TINDRAL_MBS_VIEW_WITH(Class_, )
// Differs from TINDRAL_MBS_VIEW only by placing RT_CLASS() in the class body, directly after the
// class is opened and before the field statics.
#define TINDRAL_MBS_VIEW_BY_NAME(Class_) TINDRAL_MBS_VIEW_WITH(Class_, RT_CLASS())
// clang-format off
#define TINDRAL_MBS_VIEW_WITH(Class_, Extra_)                                                    \
    TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_OPEN, TINDRAL_MBS_F_NONE)                          \
    Extra_                                                                                       \
    TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_STATIC)                        \
    /* Builds the record type once, a parent's type first. */                                   \
    static void initializeType() {                                                               \
        if (recordType()) return;                                                                \
        ::tindral::mbs::io::detail::initializeParent<ParentView>();                              \
        auto type_ = std::make_shared<::tindral::mbs::core::ComposedType>(recordName());         \
        type_->setInstantiator(&instantiate);                                                    \
        ::tindral::mbs::io::detail::inheritParent<ParentView>(*type_);                           \
        TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_CREATE)                    \
        recordTypeSlot() = type_;                                                                \
    }                                                                                            \
    explicit Class_(const std::shared_ptr<::tindral::mbs::io::MbsIO>& data_)                    \
        : ParentView(data_) TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_INIT) {} \
    void visitFields(::tindral::mbs::io::MbsFieldVisitor& visitor_) override {                  \
        ParentView::visitFields(visitor_);                                                       \
        TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_VISIT)                     \
    }                                                                                            \
    TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_ACCESSORS)                     \
                                                                                                 \
protected:                                                                                       \
    TINDRAL_MBS_RECORD_##Class_(TINDRAL_MBS_R_NONE, TINDRAL_MBS_F_CACHE)                         \
    };
// clang-format on
