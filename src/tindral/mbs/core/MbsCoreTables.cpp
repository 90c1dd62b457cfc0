// By-name access to the type model: types, fields, the primitive types, the typedef set and the types a file's
// stored description rebuilds, each class's members in declaration order.
#include <memory>
#include <string>

#include "runtime/ArrayBase.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "tindral/mbs/core/ComposedType.h"
#include "tindral/mbs/core/MbsField.h"
#include "tindral/mbs/core/MbsType.h"
#include "tindral/mbs/core/MbsTypedefSet.h"
#include "tindral/mbs/core/MbsTypes.h"
#include "tindral/mbs/core/reflect/SubstituteField.h"
#include "tindral/mbs/core/reflect/SubstituteType.h"
#include "tindral/mbs/io/MbsByName.h"
#include "tindral/mbs/io/MbsList.h"

namespace {

using tindral::mbs::core::ComposedType;
using tindral::mbs::core::MbsField;
using tindral::mbs::core::MbsType;
namespace byname = tindral::mbs::io::byname;

// An instantiator read by name: a function of the data that makes a view. Only such a function can be given
// back to setInstantiator, since an instantiator is the view class's own factory.
class InstantiatorCallable final : public rt::Callable {
public:
    // Keeps only the function pointer, so a callable made here does not hold the type it was read
    // from.
    explicit InstantiatorCallable(ComposedType::Instantiator make) : make_(make) {}
    rt::Dynamic call(std::span<const rt::Dynamic> args) override {
        // An empty argument list becomes null data, and byname::data then throws before make_ is
        // reached.
        auto data = args.empty() ? nullptr : args[0].as<tindral::mbs::io::MbsIO>();
        byname::data(data);
        return rt::Dynamic(make_(data));
    }
    // Each read of an instantiator by name wraps it anew, so equality compares the wrapped
    // function pointers; two reads from one type are equal although they are different objects.
    bool equals(const rt::Callable& other) const noexcept override {
        auto* o = dynamic_cast<const InstantiatorCallable*>(&other);
        return o && o->make_ == make_;
    }
    ComposedType::Instantiator instantiator() const { return make_; }

private:
    ComposedType::Instantiator make_;
};

// A type without an instantiator reads as null, the same value that setInstantiatorByName takes to
// clear it.
rt::Dynamic instantiatorOf(ComposedType& type) {
    if (!type.instantiator) return {};
    return rt::Dynamic(rt::Function(std::make_shared<InstantiatorCallable>(type.instantiator)));
}

// Takes null, which clears the instantiator, or a callable that instantiatorOf made, whose pointer
// is unwrapped and stored. For any other function the cast below gives null and the throw comes
// before the type is touched.
void setInstantiatorByName(ComposedType& type, const rt::Dynamic& value) {
    const rt::Function f = value.function();
    if (f.isNull()) {
        type.setInstantiator(nullptr);
        return;
    }
    auto* made = dynamic_cast<const InstantiatorCallable*>(f.callable().get());
    if (!made) throw rt::TextError{"Invalid Cast"};
    type.setInstantiator(made->instantiator());
}

// The array is a fresh copy, so pushing to it leaves the type's own list alone. The field objects
// in it are shared, and a change to one of them is seen by the type.
std::shared_ptr<rt::Array<std::shared_ptr<MbsField>>> fieldsOf(ComposedType& type) {
    return byname::array(type.fields);
}

// A type without a view refuses whatever the data; a view is never made without data.
std::shared_ptr<tindral::mbs::io::MbsObject> createInstanceByName(
    MbsType& type, const std::shared_ptr<tindral::mbs::io::MbsIO>& data) {
    // The data is checked only when there is an instantiator to receive it. A plain type such as
    // the integer goes straight to its createInstance, so the caller gets the error that names the
    // type even when the data is null as well.
    auto* composed = dynamic_cast<ComposedType*>(&type);
    if (composed && composed->instantiator) byname::data(data);
    return type.createInstance(data);
}

std::shared_ptr<tindral::mbs::io::MbsList> createListByName(ComposedType& type,
                                                            const std::shared_ptr<tindral::mbs::io::MbsIO>& data) {
    // Same order as in createInstanceByName: null data is reported only for a type that has an
    // instantiator.
    if (type.instantiator) byname::data(data);
    return type.createList(data);
}

}  // namespace

RT_CLASS_BEGIN(tindral::mbs::core::MbsType)
    RT_CONSTRUCTOR(std::string, std::int32_t);
    RT_FIELD(name);
    RT_FIELD(size);
    RT_METHOD(getName);
    RT_METHOD(getSize);
    // Bound to the wrapper and not to the member, so that null data is refused before an
    // instantiator sees it.
    table.method("createInstance", &createInstanceByName);
    RT_METHOD(toString);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::MbsTypes)
    RT_STATIC(BOOLEAN);
    RT_STATIC(INTEGER);
    RT_STATIC(FLOAT);
    RT_STATIC(STRING);
    RT_STATIC(LIST);
    RT_STATIC(DYNAMIC);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::ComposedType)
    RT_PARENT(tindral::mbs::core::MbsType);
    RT_CONSTRUCTOR(std::string);
    RT_FIELD(parent);
    // Has a getter and no setter; every read builds a new array through fieldsOf.
    table.accessors("fields", [](Self& t) { return rt::Dynamic(fieldsOf(t)); });
    // Reading wraps the raw function pointer and writing unwraps it, so a value read from one type
    // can be assigned to another.
    table.accessors("instantiator", &instantiatorOf, &setInstantiatorByName);
    table.method("setInstantiator", &setInstantiatorByName);
    RT_METHOD(inherit);
    RT_METHOD(createField);
    RT_METHOD(getParent);
    table.method("getFields", &fieldsOf);
    table.method("createInstance", &createInstanceByName);
    table.method("createList", &createListByName);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::MbsField)
    RT_CONSTRUCTOR(std::string, std::shared_ptr<tindral::mbs::core::MbsType>, std::int32_t);
    RT_FIELD(name);
    RT_FIELD(type);
    RT_FIELD(address);
    RT_METHOD(getName);
    RT_METHOD(getType);
    RT_METHOD(getAddress);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::MbsTypedefSet)
    table.staticMethod(
        "basicTypes", +[] { return byname::array(Self::basicTypes()); });
    // A copy of the list, so a change to the array cannot put the typecodes out of step with the
    // positions.
    table.accessors("types", [](Self& s) { return rt::Dynamic(byname::array(s.getTypes())); });
    table.method(
        "getTypes", +[](Self& s) { return byname::array(s.getTypes()); });
    RT_METHOD(addTypes);
    RT_METHOD(getHash);
    // getTypecode is overloaded, so the lambda settles which one is called; a type outside the set
    // gives -1.
    table.method(
        "getTypecode", +[](Self& s, const std::shared_ptr<MbsType>& type) { return s.getTypecode(type.get()); });
    RT_METHOD(getType);
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::reflect::SubstituteType)
    RT_PARENT(tindral::mbs::core::ComposedType);
    // The arguments are the name, the parent's name, the size and the fields, in that order. An
    // argument that is left out is treated as a null dynamic value.
    table.factory([](std::span<const rt::Dynamic> a) -> std::shared_ptr<rt::Object> {
        auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        std::vector<std::shared_ptr<MbsField>> fields;
        // Without an array in the fourth place the type starts with no fields.
        if (auto list = arg(3).as<rt::ArrayBase>()) {
            for (rt::Int i = 0; i < list->length(); ++i) {
                // Elements that are not fields are dropped and the rest keep their order: field,
                // null, field gives two fields.
                if (auto field = list->getDynamic(i).as<MbsField>()) fields.push_back(field);
            }
        }
        return std::make_shared<Self>(rt::fromDynamic<std::string>(arg(0)), rt::fromDynamic<std::string>(arg(1)),
                                      arg(2).toInt(), std::move(fields));
    });
    RT_FIELD(parentName);
    // Copies the runtime's map into the kind of map that mapTypes takes. A null map counts as an
    // empty one, so no name is found and the parent and the substitute fields' types become null.
    table.method(
        "mapTypes", +[](Self& t, const std::shared_ptr<rt::StringMap<std::shared_ptr<MbsType>>>& types) {
            std::unordered_map<std::string, std::shared_ptr<MbsType>> byName;
            if (types) {
                for (const auto& name : types->keys()) byName.emplace(name, types->get(name));
            }
            t.mapTypes(byName);
        });
RT_CLASS_END()

RT_CLASS_BEGIN(tindral::mbs::core::reflect::SubstituteField)
    RT_PARENT(tindral::mbs::core::MbsField);
    RT_CONSTRUCTOR(std::string, std::string, std::int32_t);
    RT_FIELD(typeName);
    RT_METHOD(toString);
RT_CLASS_END()
