/*
 * Drives the runtime's by-name access to classes and its deep copy through small classes in the
 * demo namespace. Each class registers its members in a table, and the tests find the class by
 * dotted name or through staticClass, then create objects, read and write fields, call methods and
 * reach statics. Later tests copy object graphs and use the rt::reflect helpers, which accept
 * records, instances, classes and plain values alike. Shape's static counters and Counted's table
 * count are shared by the whole process, so tests compare with a value read or set beforehand, or
 * need to be the first use.
 */
#include <gtest/gtest.h>

#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"
#include "runtime/DeepCopy.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/Reflect.h"

namespace demo {

// Covers the member kinds a table can hold: plain fields, a read-only field, a property with
// accessors, methods, and statics. Circle inherits them, so it also tests lookup through a parent.
class Shape : public rt::Object {
public:
    RT_CLASS()

    // Every constructor counts the shapes made; the empty creation does no such work.
    Shape() { ++created; }
    // The member initialisers still run here, so x is 0 and size_ is 1; only the counting is
    // skipped.
    explicit Shape(rt::EmptyInit) {}
    Shape(rt::Float x, rt::Float y, std::string label) : x(x), y(y), label(std::move(label)) { ++created; }

    virtual rt::Float area() const { return 0; }
    void moveBy(rt::Float dx, rt::Float dy) {
        x += dx;
        y += dy;
    }
    rt::Int get_size() const { return size_; }
    // Negative sizes are stored as 0, and the stored value is returned: set_size(-4) gives 0. A
    // test can thus tell a write through this setter from a direct write to the member.
    rt::Int set_size(rt::Int v) { return size_ = v < 0 ? 0 : v; }
    static rt::Int count() { return created; }

    rt::Float x = 0, y = 0;
    std::string label;
    std::shared_ptr<Shape> link;
    std::shared_ptr<rt::Array<rt::Int>> tags;
    rt::Function onHit;
    // Being const, this can be read by name but a write is refused.
    const rt::Int sides = 0;

    static inline rt::Int created = 0;
    // A static property limited to 10, and a write-only one.
    static rt::Int get_limit() { return limit_; }
    // Returns what was stored, not what was asked for: 12 is kept as 10.
    static rt::Int set_limit(rt::Int v) { return limit_ = v > 10 ? 10 : v; }
    static rt::Int set_stamp(rt::Int v) { return stamped = v; }
    static inline rt::Int limit_ = 3, stamped = 0;
    static inline const std::string KIND = "shape";  // a constant not reachable by name

private:
    rt::Int size_ = 1;
};

class Circle : public Shape {
public:
    RT_CLASS()

    Circle() = default;
    // The tag has to be passed on. With Shape's default constructor as the base, an empty creation
    // would raise the counter.
    explicit Circle(rt::EmptyInit e) : Shape(e) {}
    Circle(rt::Float x, rt::Float y, rt::Float r) : Shape(x, y, "circle"), radius(r) {}
    rt::Float area() const override { return 3 * radius * radius; }

    // The initialiser is deliberately distinguishable from 0, the value a failed conversion
    // leaves, so tests can tell an empty circle from one built with a converted argument.
    rt::Float radius = 1;
};

// Without a default constructor: made empty through its tag, or (Sealed) not at all.
class Label : public rt::Object {
public:
    RT_CLASS()

    explicit Label(std::string text) : text(std::move(text)) {}
    explicit Label(rt::EmptyInit) {}

    std::string text;
};

// Has neither a default constructor nor one taking the tag, and its table registers no
// constructor. Empty creation therefore gives null, and deep copy has to share the instance.
class Sealed : public rt::Object {
public:
    RT_CLASS()

    explicit Sealed(std::string text) : text(std::move(text)) {}

    std::string text;
};

// A value that is not a runtime object, an operation over it, and a constructor with defaults.
class Gauge : public rt::Object {
public:
    RT_CLASS()

    struct Span {
        rt::Float low = 0, high = 0;
    };
    Gauge(rt::Float scale = 1, bool on = true) : scale(scale), on(on) {}
    // Changes the span passed in, not the gauge, which is why it can be const. With scale 2,
    // widening by 0.5 moves each end by 1.
    void widen(Span& s, rt::Float by) const {
        s.low -= by * scale;
        s.high += by * scale;
    }

    rt::Float scale;
    bool on;
    Span span;
};

// A class whose table counts its runs, and one that inherits from it.
class Counted : public rt::Object {
public:
    RT_CLASS()
    rt::Int n = 0;
    // Raised inside the body of Counted's table, so it shows when and how often that body runs.
    static inline int tableRuns = 0;
};
class CountedChild : public Counted {
public:
    RT_CLASS()
    rt::Int m = 0;
};

}  // namespace demo

namespace {

// Builds a new record on each read. It is a snapshot: changing the record does not change the
// gauge until it is written back through setSpan.
rt::Dynamic spanOf(demo::Gauge& g) {
    return rt::Dynamic(rt::Record::make({{"low", rt::Dynamic(g.span.low)}, {"high", rt::Dynamic(g.span.high)}}));
}
// Replaces both ends at once, so the value written needs both "low" and "high".
void setSpan(demo::Gauge& g, const rt::Dynamic& v) {
    g.span = {rt::reflect::field(v, "low").toFloat(), rt::reflect::field(v, "high").toFloat()};
}
// Span cannot travel in a Dynamic, so the by-name form takes only the amount and supplies the
// gauge's own span as the first argument of widen.
void widenByName(demo::Gauge& g, rt::Float by) {
    g.widen(g.span, by);
}

}  // namespace

RT_CLASS_BEGIN(demo::Gauge)
    RT_FIELD(scale);
    // Span is no runtime object, so the field is exchanged as a record through these two
    // functions.
    table.accessors("span", &spanOf, &setSpan);
    // The null setter makes the field read-only, and the final false keeps it out of listFields
    // while lookup by name still finds it.
    table.accessors(
        "hidden", [](Self& g) { return rt::Dynamic(g.on); }, nullptr, false);
    table.method("widen", &widenByName);
    // The scale default is 2 here but 1 in the C++ constructor, so a test can see which of the two
    // was applied.
    RT_CONSTRUCTOR_DEFAULTS(2.0, true);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::Shape)
    RT_FIELD(x);
    RT_FIELD(y);
    RT_FIELD(label);
    RT_FIELD(link);
    RT_FIELD(tags);
    RT_FIELD(onHit);
    RT_FIELD(sides);
    // Reached through get_size and set_size, so the private size_ needs no entry and the clamp to
    // 0 holds for writes by name.
    RT_PROPERTY(size);
    RT_METHOD(area);
    RT_METHOD(moveBy);
    RT_STATIC(created);
    RT_STATIC_PROPERTY(limit);
    // Only a setter exists, so reading this name gives null although writing it succeeds.
    RT_STATIC_WRITEONLY_PROPERTY(stamp);
    RT_STATIC_METHOD(count);
    RT_CONSTRUCTOR(rt::Float, rt::Float, std::string);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::Circle)
    RT_PARENT(demo::Shape);
    RT_FIELD(radius);
    RT_CONSTRUCTOR(rt::Float, rt::Float, rt::Float);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::Label)
    RT_FIELD(text);
    RT_CONSTRUCTOR(std::string);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::Sealed)
    RT_FIELD(text);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::Counted)
    ++demo::Counted::tableRuns;
    RT_FIELD(n);
RT_CLASS_END()

RT_CLASS_BEGIN(demo::CountedChild)
    RT_PARENT(demo::Counted);
    // Only the class's own field is registered; "n" is found through the parent.
    RT_FIELD(m);
RT_CLASS_END()

namespace {

using rt::ClassRegistry;
using rt::Dynamic;

TEST(Reflection, ClassesByDottedName) {
    const rt::Class* shape = ClassRegistry::find("demo.Shape");
    const rt::Class* circle = ClassRegistry::find("demo.Circle");
    ASSERT_TRUE(shape && circle);
    // Pointer comparison is enough, because the parent and the lookup by name lead to the same
    // Class object.
    EXPECT_EQ(circle->parent(), shape);
    EXPECT_TRUE(circle->isSubclassOf(*shape));
    EXPECT_FALSE(shape->isSubclassOf(*circle));
    EXPECT_EQ(ClassRegistry::find("demo.Missing"), nullptr);
    // An unknown name gives null rather than an error, so callers have to test the result.
    EXPECT_EQ(ClassRegistry::createInstance("demo.Missing"), nullptr);

    auto c = std::make_shared<demo::Circle>();
    // An instance of a subclass counts as an instance of the parent; the next two checks show that
    // the reverse and a plain number do not.
    EXPECT_TRUE(rt::isInstance(Dynamic(c), *shape));
    EXPECT_FALSE(rt::isInstance(Dynamic(std::make_shared<demo::Shape>()), *circle));
    EXPECT_FALSE(rt::isInstance(Dynamic(1), *shape));
    EXPECT_EQ(c->toString(), "demo.Circle");
    EXPECT_EQ(Dynamic(ClassRegistry::findShared("demo.Circle")).toString(), "demo.Circle");
}

// A class is known by name from the start, and its table runs once, when a member (here an inherited one) is
// first asked for.
TEST(Reflection, ATableRunsOnceWhenFirstNeeded) {
    const rt::Class* child = ClassRegistry::find("demo.CountedChild");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "demo.CountedChild");
    // Has to stay ahead of the first member lookup, and no other test may use Counted's members
    // earlier in the same process. Finding the class and asking its name leave the table unrun.
    EXPECT_EQ(demo::Counted::tableRuns, 0);
    // This lookup needs the parent's table, since "n" is registered by Counted.
    EXPECT_TRUE(child->hasField("n"));
    EXPECT_EQ(child->parent(), ClassRegistry::find("demo.Counted"));
    EXPECT_EQ(child->listFields(), (std::vector<std::string>{"m", "n"}));
    auto made = child->createEmpty();
    ASSERT_NE(made, nullptr);
    // The lookups, the listing and the creation above have all used the table, yet its body ran a
    // single time.
    EXPECT_EQ(demo::Counted::tableRuns, 1);
}

TEST(Reflection, CreateFromArgumentsOrEmpty) {
    // Other tests create shapes and overwrite this counter, so only the difference from here is
    // meaningful.
    rt::Int before = demo::Shape::created;
    // The integer 2 is converted to the Float parameter y.
    Dynamic args[] = {Dynamic(1.5), Dynamic(2), Dynamic("box")};
    auto s = std::dynamic_pointer_cast<demo::Shape>(ClassRegistry::createInstance("demo.Shape", args));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->x, 1.5);
    EXPECT_EQ(s->label, "box");
    EXPECT_EQ(demo::Shape::created, before + 1);

    // Missing arguments are null, converted to the parameter's type.
    auto c = std::dynamic_pointer_cast<demo::Circle>(ClassRegistry::createInstance("demo.Circle", args));
    ASSERT_TRUE(c);
    // The third argument is the text "box", which becomes 0 as a Float. The declared initialiser
    // would have given 1.
    EXPECT_EQ(c->radius, 0);

    // The default constructor counts; the empty creation does not, and keeps the declared initialisers.
    auto made = std::dynamic_pointer_cast<demo::Circle>(ClassRegistry::createInstance("demo.Circle"));
    // Three counted constructions so far: the box, the circle made from arguments and the circle
    // made without them. Each Circle runs one counting Shape constructor.
    EXPECT_EQ(demo::Shape::created, before + 3);
    auto empty = std::dynamic_pointer_cast<demo::Circle>(ClassRegistry::createEmptyInstance("demo.Circle"));
    ASSERT_TRUE(made && empty);
    EXPECT_EQ(demo::Shape::created, before + 3);
    EXPECT_EQ(empty->link, nullptr);
    EXPECT_EQ(empty->radius, 1);

    // A class without a default constructor is made empty through its tag; without one, not at all.
    auto label = std::dynamic_pointer_cast<demo::Label>(ClassRegistry::createEmptyInstance("demo.Label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(demo::Sealed::staticClass().canCreateEmpty());
    EXPECT_EQ(ClassRegistry::createEmptyInstance("demo.Sealed"), nullptr);
}

TEST(Reflection, FieldsInDeclarationOrderMostDerivedFirst) {
    const auto& circle = demo::Circle::staticClass();
    // The class's own fields come first, then the parent's, each group in the order of its table.
    // "size" is last because the property is registered after the fields.
    EXPECT_EQ(circle.listFields(),
              (std::vector<std::string>{"radius", "x", "y", "label", "link", "tags", "onHit", "sides", "size"}));
    EXPECT_EQ(circle.listMethods(), (std::vector<std::string>{"area", "moveBy"}));
    EXPECT_EQ(demo::Shape::staticClass().listStatics(),
              (std::vector<std::string>{"created", "limit", "stamp", "count"}));
    EXPECT_TRUE(circle.listStatics().empty());  // statics belong to their own class
}

TEST(Reflection, ReadWriteByNameWithConversions) {
    auto c = std::make_shared<demo::Circle>(1, 2, 3);
    // The class is taken from the object, so Circle's table also serves the fields inherited from
    // Shape.
    const auto& cls = *c->getClass();
    struct Case {
        const char* field;
        Dynamic written;
        Dynamic read;
    } cases[] = {
        {"x", Dynamic(7), Dynamic(7.0)},
        {"radius", Dynamic(true), Dynamic(1.0)},  // numbers by numeric conversion
        {"label", Dynamic(5), Dynamic("5")},
        {"label", Dynamic(), Dynamic("")},
        {"link", Dynamic(std::make_shared<rt::Record>()), Dynamic()},  // another class stores null
        {"size", Dynamic(-4), Dynamic(0)},                             // through the setter
        {"onHit", Dynamic(42), Dynamic()},
    };
    for (const auto& k : cases) {
        // The result tells whether a writable field was found, not whether the value suited it: a
        // Record written to "link" stores null and still returns true.
        EXPECT_TRUE(cls.setField(*c, k.field, k.written)) << k.field;
        EXPECT_EQ(cls.getField(*c, k.field), k.read) << k.field;
    }
    auto other = std::make_shared<demo::Circle>();
    // "link" is declared as a Shape, and a Circle is accepted because it derives from it.
    EXPECT_TRUE(cls.setField(*c, "link", Dynamic(other)));
    EXPECT_EQ(c->link, other);

    EXPECT_FALSE(cls.setField(*c, "sides", Dynamic(4)));  // read-only
    EXPECT_FALSE(cls.setField(*c, "nothing", Dynamic(4)));
    // A method is found by name when reading but cannot be replaced on the instance.
    EXPECT_FALSE(cls.setField(*c, "area", Dynamic(4)));
    EXPECT_TRUE(cls.getField(*c, "nothing").isNull());

    // A mismatched object reads null, is not written, and the write says so.
    auto plain = std::make_shared<demo::Shape>();
    // Circle's table is asked about a plain Shape, which has no radius. The object's type has to
    // be checked before the member is touched.
    EXPECT_TRUE(cls.getField(*plain, "radius").isNull());
    EXPECT_FALSE(cls.setField(*plain, "radius", Dynamic(9)));
    EXPECT_FALSE(cls.setField(*std::make_shared<demo::Label>("a"), "x", Dynamic(9)));
    // The check is against the class that declares the field, so Circle's table can write x on a
    // Shape.
    EXPECT_TRUE(cls.setField(*plain, "x", Dynamic(9)));  // a field of the object's own class
    EXPECT_EQ(plain->x, 9);
}

TEST(Reflection, MethodsAreBoundCallables) {
    auto c = std::make_shared<demo::Circle>(0, 0, 2);
    const auto& cls = *c->getClass();
    Dynamic area = cls.getField(*c, "area");
    ASSERT_TRUE(area.isFunction());
    // Radius 2 gives 3 * 2 * 2 = 12. The method is registered on Shape, whose own version would
    // return 0.
    EXPECT_EQ(area.function()(), Dynamic(12.0));  // virtual: the circle's area
    EXPECT_EQ(area, cls.getField(*c, "area"));
    // Bindings are equal when object and method are the same, whether made by name or directly.
    // The next line shows that another circle breaks the equality.
    EXPECT_EQ(area.function(), rt::bindMethod(c, &demo::Shape::area));
    EXPECT_NE(area, cls.getField(*std::make_shared<demo::Circle>(), "area"));

    Dynamic args[] = {Dynamic(1), Dynamic(2.5)};
    cls.callMethod(*c, "moveBy", args);
    EXPECT_EQ(c->y, 2.5);
    // Calling an unknown method throws, whereas reading an unknown field gives null.
    EXPECT_THROW(cls.callMethod(*c, "nothing", args), rt::TextError);
}

TEST(Reflection, AccessorsFormsAndConstructorDefaults) {
    const auto& cls = demo::Gauge::staticClass();
    EXPECT_EQ(cls.listFields(), (std::vector<std::string>{"scale", "span"}));  // "hidden" is reached, not listed
    // The null stands for an omitted scale; the false is a real value and must not be replaced by
    // the default true.
    Dynamic args[] = {Dynamic(), Dynamic(false)};
    auto g = std::dynamic_pointer_cast<demo::Gauge>(cls.create(args));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->scale, 2.0);  // null takes the default
    EXPECT_EQ(cls.getField(*g, "hidden"), Dynamic(false));
    EXPECT_FALSE(cls.setField(*g, "hidden", Dynamic(true)));  // read-only

    EXPECT_TRUE(cls.setField(*g, "span", Dynamic(rt::Record::make({{"low", Dynamic(1)}, {"high", Dynamic(3)}}))));
    Dynamic by[] = {Dynamic(0.5)};
    cls.callMethod(*g, "widen", by);
    // The span was 1 to 3 and the scale is 2, so widening by 0.5 moves each end by 1, giving 0 to
    // 4. The change is seen through a fresh read because each read builds a new record.
    EXPECT_EQ(rt::reflect::field(cls.getField(*g, "span"), "low"), Dynamic(0.0));
    EXPECT_EQ(rt::reflect::field(cls.getField(*g, "span"), "high"), Dynamic(4.0));

    // A form's bindings compare as bound methods do.
    EXPECT_EQ(cls.getField(*g, "widen"), cls.getField(*g, "widen"));
    EXPECT_NE(cls.getField(*g, "widen"), cls.getField(*std::make_shared<demo::Gauge>(), "widen"));
}

TEST(Reflection, Statics) {
    const auto& shape = demo::Shape::staticClass();
    // Leaves the shared counter at 40 for later tests, which is why they must not assume that it
    // starts from 0.
    EXPECT_TRUE(shape.setStatic("created", Dynamic(40)));
    EXPECT_EQ(demo::Shape::created, 40);
    EXPECT_EQ(shape.getStatic("created"), Dynamic(40));
    EXPECT_EQ(shape.callStatic("count", {}), Dynamic(40));
    // A static method read by name compares equal to itself across reads, like a bound method of
    // one object.
    EXPECT_EQ(shape.getStatic("count"), shape.getStatic("count"));
    EXPECT_TRUE(shape.setStatic("limit", Dynamic(12)));  // through the setter
    EXPECT_EQ(demo::Shape::get_limit(), 10);
    EXPECT_EQ(shape.getStatic("limit"), Dynamic(10));
    EXPECT_TRUE(shape.setStatic("stamp", Dynamic(5)));
    EXPECT_EQ(demo::Shape::stamped, 5);
    EXPECT_TRUE(shape.getStatic("stamp").isNull());  // write-only
    // KIND has no entry in the table, so neither lookup can see the C++ member.
    EXPECT_FALSE(shape.hasStatic("KIND"));
    EXPECT_TRUE(shape.getStatic("KIND").isNull());
}

TEST(DeepCopy, CopiesContainersAndInstancesSharesTheRest) {
    // A class is itself a value that can sit in a record; the copy has to refer to the same one.
    auto cls = ClassRegistry::findShared("demo.Shape");
    auto shared = std::make_shared<rt::Object>();
    auto circle = std::make_shared<demo::Circle>(1, 2, 3);
    circle->tags = rt::Array<rt::Int>::of({4, 5});
    circle->onHit = rt::Function::fromLambda([] {});
    auto record = rt::Record::make({{"n", Dynamic(1.5)},
                                    {"t", Dynamic("text")},
                                    {"f", Dynamic(rt::Function::fromLambda([] {}))},
                                    {"cls", Dynamic(cls)},
                                    {"plain", Dynamic(shared)},
                                    {"circle", Dynamic(circle)}});
    auto map = rt::StringMap<Dynamic>::make();
    map->set("r", Dynamic(record));
    auto ints = rt::IntMap<Dynamic>::make();
    ints->set(3, Dynamic(circle));
    // The record is reachable twice, through the map and directly, and the circle twice, through
    // the record and the integer map. These repeats test that shared parts stay shared in the
    // copy.
    auto list = rt::DynamicArray::of({Dynamic(map), Dynamic(ints), Dynamic(record)});

    auto copy = rt::deepCopy(Dynamic(list)).as<rt::DynamicArray>();
    ASSERT_TRUE(copy && copy != list);
    auto mapCopy = copy->get(0).as<rt::StringMap<Dynamic>>();
    ASSERT_TRUE(mapCopy && mapCopy != map);
    auto recordCopy = mapCopy->get("r").as<rt::Record>();
    ASSERT_TRUE(recordCopy && recordCopy != record);
    EXPECT_EQ(recordCopy->fieldNames(), record->fieldNames());
    EXPECT_EQ(recordCopy->get("n"), Dynamic(1.5));
    EXPECT_EQ(recordCopy->get("t"), Dynamic("text"));
    // Functions are not carried over: the copy keeps the field name but holds null. The circle's
    // onHit below likewise ends up unset.
    EXPECT_TRUE(recordCopy->get("f").isNull());
    EXPECT_EQ(recordCopy->get("cls").object(), cls);
    // A plain rt::Object comes back as the same instance, unlike the demo instances.
    EXPECT_EQ(recordCopy->get("plain").object(), shared);

    // Reached twice, copied once.
    EXPECT_EQ(copy->get(2).object(), recordCopy);
    auto circleCopy = recordCopy->get("circle").as<demo::Circle>();
    ASSERT_TRUE(circleCopy && circleCopy != circle);
    // Both routes have to lead to the one new circle, or a change made through one would be missed
    // through the other.
    EXPECT_EQ(copy->get(1).as<rt::IntMap<Dynamic>>()->get(3).object(), circleCopy);
    EXPECT_EQ(circleCopy->radius, 3);
    EXPECT_EQ(circleCopy->label, "circle");
    // The array in a field is copied as well: a different array with equal items, so editing one
    // leaves the other alone.
    ASSERT_TRUE(circleCopy->tags && circleCopy->tags != circle->tags);
    EXPECT_EQ(circleCopy->tags->items(), circle->tags->items());
    EXPECT_FALSE(circleCopy->onHit);

    // Classes without a default constructor: copied through their empty creation, or shared without one.
    auto label = std::make_shared<demo::Label>("tag");
    auto sealed = std::make_shared<demo::Sealed>("seal");
    auto pair = rt::DynamicArray::of({Dynamic(label), Dynamic(sealed)});
    auto pairCopy = rt::deepCopy(Dynamic(pair)).as<rt::DynamicArray>();
    auto labelCopy = pairCopy->get(0).as<demo::Label>();
    ASSERT_TRUE(labelCopy && labelCopy != label);
    EXPECT_EQ(labelCopy->text, "tag");
    // Sealed cannot be made empty, so the copied list holds the original instance.
    EXPECT_EQ(pairCopy->get(1).object(), sealed);
}

TEST(DeepCopy, CyclesEnd) {
    auto a = std::make_shared<demo::Shape>(), b = std::make_shared<demo::Shape>();
    a->link = b;
    b->link = a;
    auto rec = rt::Record::make();
    // The record contains itself, and the two shapes point at each other, so a copy that did not
    // remember visited objects would never finish.
    rec->set("self", Dynamic(rec));
    rec->set("shape", Dynamic(a));

    auto copy = rt::deepCopy(Dynamic(rec)).as<rt::Record>();
    ASSERT_TRUE(copy && copy != rec);
    // The inner reference has to point at the new record; pointing at rec would tie the copy to
    // the original.
    EXPECT_EQ(copy->get("self").object(), copy);
    auto a2 = copy->get("shape").as<demo::Shape>();
    ASSERT_TRUE(a2 && a2 != a && a2->link != b);
    // Two links lead back to the start, so the cycle is closed among the copies.
    EXPECT_EQ(a2->link->link, a2);

    // Break the cycles so nothing leaks.
    a->link.reset();
    b->link.reset();
    a2->link->link.reset();
    // Each record still owns itself through "self", and shared pointers cannot free such a loop on
    // their own.
    rec->clear();
    copy->clear();
}

}  // namespace

namespace {

TEST(Reflect, ByNameOverEveryKind) {
    namespace r = rt::reflect;
    auto point = rt::Record::make({{"x", Dynamic(1)}, {"y", Dynamic(2)}});
    // Made before the table of cases, because its constructor raises the counter that the
    // "created" row reads while the table is built.
    auto circle = std::make_shared<demo::Circle>(5, 6, 1);
    // With a class as the target, names refer to its statics instead of instance fields.
    Dynamic cls(rt::ClassRegistry::findShared("demo.Shape"));
    struct Case {
        Dynamic target;
        const char* name;
        Dynamic before, written;
        bool writable;
    } cases[] = {
        {Dynamic(point), "x", Dynamic(1), Dynamic(3.5), true},
        {Dynamic(point), "z", Dynamic(), Dynamic(4), true},  // records grow
        {Dynamic(circle), "x", Dynamic(5.0), Dynamic(9), true},
        {Dynamic(circle), "nothing", Dynamic(), Dynamic(9), false},
        {cls, "created", Dynamic(demo::Shape::created), Dynamic(77), true},
        {Dynamic(std::make_shared<rt::Object>()), "x", Dynamic(), Dynamic(1), false},
        {Dynamic(3), "x", Dynamic(), Dynamic(1), false},
        {Dynamic(), "x", Dynamic(), Dynamic(1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r::field(c.target, c.name), c.before) << c.name;
        // Numbers, null and plain objects refuse the write with false and do not throw.
        EXPECT_EQ(r::setField(c.target, c.name, c.written), c.writable) << c.name;
        if (c.writable) {
            // The circle's x is a Float, so the integer 9 comes back as 9.0; the two compare
            // equal.
            EXPECT_EQ(r::field(c.target, c.name), c.written) << c.name;
        }
    }
    // The new name "z" is listed after the existing ones.
    EXPECT_EQ(r::fields(Dynamic(point)), (std::vector<std::string>{"x", "y", "z"}));
    // Methods count as fields for this question, since reading their name yields a callable.
    EXPECT_TRUE(r::hasField(Dynamic(circle), "area"));
    EXPECT_EQ(r::callMethod(Dynamic(circle), "area", {}), Dynamic(3.0));
    EXPECT_EQ(r::className(Dynamic(circle)), "demo.Circle");
    EXPECT_EQ(r::className(cls), "demo.Shape");
    EXPECT_EQ(r::className(Dynamic(point)), "");
}

}  // namespace
