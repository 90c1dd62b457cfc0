/*
 * Pins down the saved-data text format from both sides: the writer turns a Dynamic into text, the
 * reader turns text into a Dynamic. The first tests compare exact text, the middle ones feed
 * broken or oversized input and compare the error, and later ones check that both sides stop at
 * the same limits of depth, values and text. Small builders make the long inputs. Texts and
 * containers are numbered separately from 0 in the order they appear, so R0 is the first text and
 * r0 the outermost container.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "platform/storage/SavedDataReader.h"
#include "platform/storage/SavedDataWriter.h"
#include "runtime/Array.h"
#include "runtime/ClassBuilder.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Record.h"
#include "runtime/ValueError.h"

namespace savetest {

// A registered class with one number and one text, for the tests that store instances. Being
// registered is not enough for the reader: it creates a Badge only when the caller's resolver
// hands out the class.
class Badge : public rt::Object {
public:
    RT_CLASS()
    rt::Int level = 0;
    std::string title;
};

}  // namespace savetest

RT_CLASS_BEGIN(savetest::Badge)
    RT_FIELD(level);
    RT_FIELD(title);
RT_CLASS_END()

namespace {

using platform::SavedDataReader;
using platform::SavedDataWriter;
using rt::Dynamic;

std::string write(const Dynamic& v) {
    return SavedDataWriter::write(v);
}

// No resolver is passed, so every class name is refused here, even a registered one.
Dynamic read(const std::string& text) {
    return SavedDataReader::read(text);
}

std::string readError(const std::string& text) {
    try {
        read(text);
    } catch (const rt::TextError& e) {
        return e.text;
    }
    return "(no error)";
}

std::string writeError(const Dynamic& v) {
    try {
        write(v);
    } catch (const rt::TextError& e) {
        return e.text;
    }
    return "(no error)";
}

// A text is y, its length, a colon and its characters, where the length counts the escaped form:
// "A B" becomes A%20B, 5 characters. In the second line a is text 0 and the first x is text 1, so
// the value of b, the same x, shrinks to R1.
TEST(SavedData, WorkedExamples) {
    EXPECT_EQ(write(Dynamic(rt::Record::make({{"best", Dynamic(1200)}}))), "oy4:besti1200g");
    EXPECT_EQ(write(Dynamic(rt::Record::make({{"a", Dynamic("x")}, {"b", Dynamic("x")}}))), "oy1:ay1:xy1:bR1g");
    EXPECT_EQ(write(Dynamic("A B")), "y5:A%20B");
}

TEST(SavedData, ScalarsAndTheirTags) {
    // The tag follows how Dynamic holds a number, not whether it has a fraction: 3.0 comes out as
    // i3, yet 256.0 keeps d. Zero has a tag of its own. The length of é is 6 because its two UTF-8
    // bytes are each escaped to three characters.
    struct Case {
        Dynamic value;
        const char* text;
    } cases[] = {
        {Dynamic(), "n"},
        {Dynamic(true), "t"},
        {Dynamic(false), "f"},
        {Dynamic(0), "z"},
        {Dynamic(-5), "i-5"},
        {Dynamic(std::numeric_limits<rt::Int>::min()), "i-2147483648"},
        {Dynamic(3.0), "i3"},  // held as an Int
        {Dynamic(-1.0), "i-1"},
        {Dynamic(256.0), "d256"},
        {Dynamic(1000.0), "d1000"},
        {Dynamic(0.5), "d0.5"},
        {Dynamic(-2.25), "d-2.25"},
        {Dynamic(1e20), "d1e+20"},
        {Dynamic(1.5e-7), "d1.5e-07"},
        {Dynamic(0.1 + 0.2), "d0.3"},  // 15 significant digits, as stored files have them
        {Dynamic(std::nan("")), "k"},
        {Dynamic(-std::numeric_limits<double>::infinity()), "m"},
        {Dynamic(std::numeric_limits<double>::infinity()), "p"},
        {Dynamic(""), "y0:"},
        {Dynamic("100% sure?"), "y16:100%25%20sure%3F"},
        {Dynamic("a+b!'()*-._~"), "y16:a%2Bb!'()*-._%7E"},
        {Dynamic("é"), "y6:%C3%A9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write(c.value), c.text) << c.value.toString();
    }
}

TEST(SavedData, ContainersAndNullRuns) {
    auto array = rt::DynamicArray::of({Dynamic(1), Dynamic(), Dynamic(2), Dynamic(), Dynamic(), Dynamic()});
    // A lone null is n, a run is u and its length, even at the end: the last three nulls give u3.
    EXPECT_EQ(write(Dynamic(array)), "ai1ni2u3h");
    EXPECT_EQ(write(Dynamic(rt::Array<rt::Int>::of({0, 7}))), "azi7h");

    auto strings = rt::StringMap<Dynamic>::make();
    strings->set("k", Dynamic("k"));
    EXPECT_EQ(write(Dynamic(strings)), "by1:kR0h");
    auto ints = rt::IntMap<Dynamic>::make();
    ints->set(-4, Dynamic("x"));
    EXPECT_EQ(write(Dynamic(ints)), "q:-4y1:xh");

    // Objects reached twice are written twice, never as references.
    auto inner = rt::Record::make({{"v", Dynamic(1)}});
    auto outer = rt::DynamicArray::of({Dynamic(inner), Dynamic(inner)});
    // Only the field name is shortened, to R0; the second copy of the record is spelled out in
    // full.
    EXPECT_EQ(write(Dynamic(outer)), "aoy1:vi1goR0i1gh");
}

TEST(SavedData, RoundTripOfEveryKind) {
    auto record = rt::Record::make();
    record->set("score", Dynamic(1200));
    record->set("sound", Dynamic(true));
    record->set("ratio", Dynamic(0.125));
    record->set("big", Dynamic(1e300));
    record->set("none", Dynamic());
    record->set("name", Dynamic("Zoë 100% «ok» \xF0\x9F\x98\x80 +"));
    record->set("list", Dynamic(rt::DynamicArray::of({Dynamic(), Dynamic(), Dynamic("a"), Dynamic(-7)})));
    auto strings = rt::StringMap<Dynamic>::make();
    strings->set("left", Dynamic(37));
    strings->set("", Dynamic("empty key"));
    record->set("keys", Dynamic(strings));
    auto ints = rt::IntMap<Dynamic>::make();
    ints->set(3, Dynamic(rt::Record::make({{"deep", Dynamic(rt::DynamicArray::make())}})));
    record->set("byId", Dynamic(ints));

    std::string text = write(Dynamic(record));
    // The file stays printable ASCII without spaces. Bytes of 0x80 and up fail this check whether
    // char is signed or not: they are either negative or above 0x7f.
    for (char c : text) EXPECT_TRUE(c > 0x20 && c < 0x7f) << text;

    Dynamic back = read(text);
    auto r = back.as<rt::Record>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->fieldNames(), record->fieldNames());
    EXPECT_TRUE(r->get("score").isInt());
    EXPECT_EQ(r->get("score"), Dynamic(1200));
    EXPECT_EQ(r->get("sound"), Dynamic(true));
    EXPECT_EQ(r->get("ratio"), Dynamic(0.125));
    EXPECT_EQ(r->get("big"), Dynamic(1e300));
    EXPECT_TRUE(r->has("none"));
    EXPECT_TRUE(r->get("none").isNull());
    EXPECT_EQ(r->get("name"), record->get("name"));
    EXPECT_EQ(r->get("list").toString(), "[null,null,a,-7]");
    auto keys = r->get("keys").as<rt::StringMap<Dynamic>>();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->get("left"), Dynamic(37));
    EXPECT_EQ(keys->get(""), Dynamic("empty key"));
    auto byId = r->get("byId").as<rt::IntMap<Dynamic>>();
    ASSERT_TRUE(byId);
    auto deep = byId->get(3).as<rt::Record>();
    ASSERT_TRUE(deep);
    EXPECT_TRUE(deep->get("deep").as<rt::DynamicArray>());
}

TEST(SavedData, WriterRefusals) {
    EXPECT_EQ(writeError(Dynamic(rt::Function::fromLambda([] {}))), "Cannot serialize function");
    auto holder = rt::Record::make({{"cb", Dynamic(rt::Function::fromLambda([] {}))}});
    EXPECT_EQ(writeError(Dynamic(holder)), "Cannot serialize function");

    auto selfish = rt::Record::make();
    selfish->set("me", Dynamic(selfish));
    EXPECT_EQ(writeError(Dynamic(selfish)).rfind("Cannot serialize ", 0), 0u);
    selfish->clear();  // break the cycle

    // A cycle may also run through two containers: a holds b and b holds a, so a check against the
    // direct parent alone would miss it.
    auto a = rt::DynamicArray::make();
    auto b = rt::DynamicArray::of({Dynamic(a)});
    a->push(Dynamic(b));
    EXPECT_EQ(writeError(Dynamic(a)).rfind("Cannot serialize ", 0), 0u);
    a->clear();

    struct Plain : rt::Object {
        std::string toString() const override { return "plain thing"; }
    };
    EXPECT_EQ(writeError(Dynamic(std::make_shared<Plain>())), "Cannot serialize plain thing");
}

// n nested arrays around a 1.
std::string nested(int n) {
    return std::string(static_cast<std::size_t>(n), 'a') + "i1" + std::string(static_cast<std::size_t>(n), 'h');
}

Dynamic nestedValue(int n) {
    Dynamic v(1);
    for (int i = 0; i < n; ++i) v = Dynamic(rt::DynamicArray::of({v}));
    return v;
}

TEST(SavedData, NestingLimitIsTheSameBothWays) {
    // The innermost number does not count as a level: exactly MAX_DEPTH arrays around it still
    // pass, and one more fails on both sides.
    const int limit = SavedDataReader::MAX_DEPTH;
    EXPECT_EQ(write(nestedValue(limit)), nested(limit));
    EXPECT_NO_THROW(read(nested(limit)));
    EXPECT_EQ(writeError(nestedValue(limit + 1)).rfind("Cannot serialize ", 0), 0u);
    EXPECT_EQ(readError(nested(limit + 1)), "Saved data nested too deeply");
    // Far deeper input never reaches the stack's end.
    EXPECT_EQ(readError(std::string(200000, 'o') + "g"), "Saved data nested too deeply");
    EXPECT_EQ(readError(std::string(200000, 'a')), "Saved data nested too deeply");
}

TEST(SavedData, ReaderErrors) {
    // At the end of the input the character in the message is empty, hence the two spaces. A
    // length must be covered by what is left: y5:abc promises 5 and has 3. R1 fails after a single
    // text, as only R0 exists then, and r1 in "aoy1:xr1gh" names the record still being read.
    struct Case {
        const char* input;
        const char* error;
    } cases[] = {
        {"", "Invalid char  at position 0"},
        {"Q", "Invalid char Q at position 0"},
        {"ai1", "Invalid char  at position 3"},
        {"ai1é", "Invalid char é at position 3"},
        {"oy1:a", "Invalid char  at position 5"},
        {"y5:abc", "Invalid string length"},
        {"y3abc", "Invalid string length"},
        {"y-1:", "Invalid string length"},
        {"R0", "Invalid string reference"},
        {"ay1:aR1h", "Invalid string reference"},
        {"r0", "Invalid reference"},
        {"ar0h", "Invalid reference"},  // a container may not hold itself
        {"aoy1:xr1gh", "Invalid reference"},
        {"o", "Invalid object"},
        {"oy1:ai1", "Invalid object"},
        {"oi1i2g", "Invalid object key"},
        {"q:1i2x", "Invalid IntMap format"},
        {"qi1h", "Invalid IntMap format"},
        {"cy3:Foog", "Class not found Foo"},
        {"cy14:savetest.Badgeg", "Class not found savetest.Badge"},  // registered but not allowed
        {"Cy3:Foog", "Class not found Foo"},
        {"Ay3:Foo", "Class not found Foo"},
        {"wy3:Fooy1:A:0", "Enum not found Foo"},
        {"jy3:Foo:0:0", "Enum not found Foo"},
        {"By3:Foo", "Enum not found Foo"},
        {"s5:AAA", "Invalid bytes length"},
        {"s2AA", "Invalid bytes length"},
        {"v2020-01-0", "Invalid date format"},
        {"xy4:boom", "boom"},
        {"Mi1i2h", "Invalid object map key"},  // kept nowhere, so it would be lost at the next save
        {"Mogzy1:kzh", "Invalid object map key"},
        {"au2000000000h", "Saved data too large"},
    };
    for (const auto& c : cases) EXPECT_EQ(readError(c.input), c.error) << c.input;
    // Reading x throws the value that follows it: a text as TextError, as in the "boom" case
    // above, and a number as ValueError.
    EXPECT_THROW(read("xi5"), rt::ValueError);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// n arrays around inner.
std::string nestedAround(int n, const std::string& inner) {
    return std::string(static_cast<std::size_t>(n), 'a') + inner + std::string(static_cast<std::size_t>(n), 'h');
}

std::string longText(std::size_t n) {
    return "y" + std::to_string(n) + ":" + std::string(n, 'x');
}

// In an outer array, [[...[1]...]] (object 1, `height` levels), then `around` levels that end in a reference to
// object 1.
std::string referenceBelow(int height, int around) {
    // The outer array is object 0, so the first array inside it is object 1. Once the reference is
    // followed the value is 1 + height + around levels deep, though the text itself never nests
    // that far.
    return "a" + nestedAround(height, "i1") + nestedAround(around, "r1") + "h";
}

// In an outer array, [1], then arrays each holding a reference to the one before: each one level deeper.
std::string referenceChain(int n) {
    // referenceChain(3) is "aai1har1har2hh": object 2 holds object 1 and object 3 holds object 2,
    // which makes n + 1 levels with the outer array.
    std::string s = "aai1h";
    for (int i = 1; i < n; ++i) s += "ar" + std::to_string(i) + "h";
    return s + "h";
}

// A file of a few kilobytes to a few hundred must not stand for gigabytes, nor for data the writer refuses.
TEST(SavedData, HostileInputIsRefusedBeforeItGrows) {
    // [[], [r1, r1], [r2, r2], ...]: each level holds the one below twice, 2^40 values if it were allowed.
    std::string doubling = "aah";
    // Object 1 is the empty array, and pass i adds object i + 1 with two references to object i,
    // so about 300 characters would double 40 times.
    for (int i = 1; i <= 40; ++i) doubling += "ar" + std::to_string(i) + "r" + std::to_string(i) + "h";
    doubling += "h";
    struct Case {
        const char* what;
        std::string input;
        const char* error;
    } cases[] = {
        // 140 KB that would be 2 GB of text if each reference copied it, and is 2 GB of text written out.
        {"many references to one long text", "a" + longText(100000) + repeat("R0", 20000) + "h",
         "Saved data too large"},
        {"one long text as a record key again and again", "o" + longText(100000) + "z" + repeat("R0z", 200) + "g",
         "Saved data too large"},
        {"each level holding the one below twice", doubling, "Saved data too large"},
        {"a null run past the limit", "au" + std::to_string(SavedDataReader::MAX_NODES) + "h", "Saved data too large"},
        // Two 300-deep arrays, the second ending in the first: 601 levels once written.
        {"a reference below the deepest level", referenceBelow(300, 300), "Saved data nested too deeply"},
        {"a chain of references, each one level deeper", referenceChain(600), "Saved data nested too deeply"},
        {"bytes below the deepest level", nestedAround(SavedDataReader::MAX_DEPTH, "s4:AQID"),
         "Saved data nested too deeply"},
        {"a length past the end", "y4294967295:", "Invalid string length"},
    };
    // References have to be charged at full size, not as the two characters they take: 200 more
    // uses of a 100000-character key come to 20 million, past the 16777216 bytes that are still
    // accepted.
    for (const auto& c : cases) EXPECT_EQ(readError(c.input), c.error) << c.what;
}

TEST(SavedData, ReferencesShareWhatTheyName) {
    // This stays within the limit: 101 uses of 100000 characters are 10.1 million. Elements 0 to
    // 100 are the text, 101 is the record, object 1 after the outer array, and 102 and 103 refer
    // to it. Comparing pointers below shows that nothing was copied.
    Dynamic v = read("a" + longText(100000) + repeat("R0", 100) + "aoy1:xi1ghr1r1h");
    auto outer = v.as<rt::DynamicArray>();
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->length(), 104);
    for (rt::Int i = 1; i <= 100; ++i) EXPECT_EQ(outer->get(i).stringPtr(), outer->get(0).stringPtr());
    EXPECT_EQ(outer->get(102).objectPtr(), outer->get(101).objectPtr());
    EXPECT_EQ(outer->get(103).objectPtr(), outer->get(101).objectPtr());
}

// Whatever the reader accepts, up to each of its limits, the writer writes, and that reads again the same.
TEST(SavedData, WhatIsReadCanBeWrittenAndReadAgain) {
    auto badges = [](const std::string& name) -> const rt::Class* {
        return name == "savetest.Badge" ? rt::ClassRegistry::find(name) : nullptr;
    };
    // The limit cases sit exactly on the edge. One text of a megabyte and 15 references are 16 *
    // 1048576 = 16777216 bytes; the null run is MAX_NODES - 1 long since the array around it
    // counts as a value too; and bytes use up a level like an array, so only MAX_DEPTH - 1 arrays
    // fit around them.
    const std::size_t megabyte = std::size_t{1} << 20;
    struct Case {
        const char* what;
        std::string input;
    } cases[] = {
        {"a reference reaching the deepest level", referenceBelow(300, SavedDataReader::MAX_DEPTH - 301)},
        {"a chain of references to the deepest level", referenceChain(SavedDataReader::MAX_DEPTH - 1)},
        {"bytes at the deepest level", nestedAround(SavedDataReader::MAX_DEPTH - 1, "s4:AQID")},
        {"as many values as allowed", "au" + std::to_string(SavedDataReader::MAX_NODES - 1) + "h"},
        {"as much text as allowed", "a" + longText(megabyte) + repeat("R0", 15) + "h"},
        {"texts repeated as keys and values", "aoy1:ai1gby1:bR0R0R1hh"},
        {"nulls one by one", "annnh"},
        {"keys that are not text", "bi5i6nzy1:5zh"},
        {"an instance that leaves fields out", "cy14:savetest.Badgeg"},
        {"an instance with a field of another type", "cy14:savetest.Badgey5:titlei7y5:levely1:9g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dynamic value;
        ASSERT_NO_THROW(value = SavedDataReader::read(c.input, badges));
        std::string text;
        ASSERT_NO_THROW(text = write(value));
        Dynamic again;
        ASSERT_NO_THROW(again = SavedDataReader::read(text, badges));
        // The same again, but for the order of map entries, which maps do not keep.
        EXPECT_EQ(write(again).size(), text.size());
    }
    // Fields left out keep their defaults on reading and are then written in full: level as z,
    // title as an empty text.
    EXPECT_EQ(write(SavedDataReader::read("cy14:savetest.Badgeg", badges)), "cy14:savetest.Badgey5:levelzy5:titley0:g");
}

// What the writer refuses past the limits is what the reader would refuse: the file would be set aside.
TEST(SavedData, TheWriterStopsWhereTheReaderWould) {
    auto ints = rt::Array<rt::Int>::make();
    // The array itself counts as one value, so MAX_NODES - 1 elements just fit and the next push
    // goes over.
    ints->items().resize(SavedDataReader::MAX_NODES - 1);
    EXPECT_NO_THROW(write(Dynamic(ints)));
    ints->push(0);
    EXPECT_EQ(writeError(Dynamic(ints)), "Cannot serialize more than 4194304 values");

    Dynamic big(std::string(std::size_t{1} << 20, 'x'));
    auto texts = rt::DynamicArray::make();
    // Repeats are counted in full although the file holds them as R0: 16 * 1048576 bytes are
    // exactly the limit, and the seventeenth text is past it.
    for (int i = 0; i < 16; ++i) texts->push(big);
    EXPECT_NO_THROW(write(Dynamic(texts)));
    texts->push(big);
    EXPECT_EQ(writeError(Dynamic(texts)), "Cannot serialize more than 16777216 bytes of text");
}

TEST(SavedData, ARecordWithManyFieldsIsReadInOnePass) {
    // Looking through the earlier fields for each new key would take some 45 billion comparisons.
    // No time is measured, so such a slowdown would show only as a test that hardly ends.
    const int n = 300000;
    std::string text = "o";
    for (int i = 0; i < n; ++i) {
        std::string key = "k" + std::to_string(i);
        text += "y" + std::to_string(key.size()) + ":" + key + "i" + std::to_string(i);
    }
    text += "g";
    auto record = read(text).as<rt::Record>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->count(), n);
    EXPECT_EQ(record->get("k299999"), Dynamic(299999));
}

TEST(SavedData, ReaderAcceptsMore) {
    // Reading stops after the first value and ignores the rest. Numbers are read leniently as
    // well: no digits give 0, one past the largest Int wraps to the smallest, and "1,5" ends at
    // the comma.
    EXPECT_EQ(read("ngarbage after the value"), Dynamic());
    EXPECT_EQ(read("i"), Dynamic(0));
    EXPECT_EQ(read("i2147483648"), Dynamic(std::numeric_limits<rt::Int>::min()));
    EXPECT_EQ(read("d1,5"), Dynamic(1.0));
    EXPECT_TRUE(std::isnan(read("dx").toFloat()));
    EXPECT_EQ(read("d1e+20"), Dynamic(1e20));
    // In a text a plus is a space, and an incomplete or wrong percent escape stays as it stands.
    EXPECT_EQ(read("y5:a+b%2"), Dynamic("a b%2"));
    EXPECT_EQ(read("y3:%41"), Dynamic("A"));
    EXPECT_EQ(read("y3:%zz"), Dynamic("%zz"));
    EXPECT_EQ(readError("y2:\xC3\xA9"), "Invalid string length");  // lengths count UTF-16 units
    EXPECT_EQ(read("y1:\xC3\xA9"), Dynamic("é"));
    EXPECT_EQ(read("y3:%FF"), Dynamic("\xEF\xBF\xBD"));  // a byte that is not UTF-8 becomes U+FFFD

    auto keyed = read("bi5i6nzh").as<rt::StringMap<Dynamic>>();
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->get("5"), Dynamic(6));
    EXPECT_EQ(keyed->get("null"), Dynamic(0));

    EXPECT_EQ(read("li1i2h").toString(), "[1,2]");
    EXPECT_EQ(read("au3i1h").toString(), "[null,null,null,1]");
    // Bytes come back as an array of numbers. There is no padding: four characters give three
    // bytes, three give two, two give one.
    EXPECT_EQ(read("s4:AQID").toString(), "[1,2,3]");
    EXPECT_EQ(read("s3:AQI").toString(), "[1,2]");
    EXPECT_EQ(read("s2:AQ").toString(), "[1]");
    EXPECT_EQ(read("v1000"), Dynamic(1000.0));

    std::tm tm{};
    tm.tm_year = 2020 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 3;
    tm.tm_min = 4;
    tm.tm_sec = 5;
    // A negative tm_isdst lets mktime find out whether summer time applied. The date text is read
    // as local time, so the expected milliseconds are worked out in the machine's own zone.
    tm.tm_isdst = -1;
    EXPECT_EQ(read("v2020-01-02 03:04:05"), Dynamic(static_cast<double>(std::mktime(&tm)) * 1000.0));

    auto objects = read("Mogi1h").as<rt::ObjectMap<rt::Object, Dynamic>>();
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->count(), 1);
}

TEST(SavedData, AllowedClassesAreCreatedWithTheirFields) {
    // The name is checked before the registry is asked, so no other registered class can be
    // created from the text.
    auto resolver = [](const std::string& name) -> const rt::Class* {
        return name == "savetest.Badge" ? rt::ClassRegistry::find(name) : nullptr;
    };
    auto badge = std::make_shared<savetest::Badge>();
    badge->level = 3;
    badge->title = "gold";
    std::string text = write(Dynamic(badge));
    EXPECT_EQ(text, "cy14:savetest.Badgey5:leveli3y5:titley4:goldg");

    auto back = SavedDataReader::read(text, resolver).as<savetest::Badge>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->title, "gold");
    EXPECT_EQ(SavedDataReader::read("Ay14:savetest.Badge", resolver).objectPtr(), &savetest::Badge::staticClass());
    EXPECT_EQ(write(Dynamic(savetest::Badge::staticClass().self())), "Ay14:savetest.Badge");
    // readError cannot be used here since it passes no resolver. Badge is found this time, so the
    // refusal is about the C form, not about the name.
    try {
        SavedDataReader::read("Cy14:savetest.Badgeg", resolver);
        ADD_FAILURE();
    } catch (const rt::TextError& e) {
        EXPECT_EQ(e.text, "Invalid custom data");
    }
}

}  // namespace
