/*
 * Exercises MbsReader on small files built in memory: number decoding, header checks, string
 * decoding, refused writes and errors for damaged input. The tests build good bytes with a writer
 * or a fixture, patch single big-endian ints where damage is wanted, open the result with open()
 * and compare what is read, or the text of the error thrown. The patches rely on the 24-byte
 * header: the version at 0, the typedef hash at 4, the string table's address at 12, the root's
 * typecode at 16 and the root's address at 20.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MbsTestUtil.h"
#include "runtime/Text.h"
#include "support/mbs/MbsFixtures.h"
#include "tindral/io/mbs/GameViews.h"
#include "tindral/io/mbs/Typedefs.h"
#include "tindral/mbs/io/MbsReader.h"

namespace {

using namespace tindral::mbs::io;
using tindral::io::mbs::Typedefs;
using tindral::test::mbs::patchInt;
using tindral::test::mbs::textErrorOf;
namespace fx = tindral::test::mbs;
namespace views = tindral::io::mbs;
using Bytes = std::vector<std::uint8_t>;

// A bad header or string table throws from readData, so from here. With eagerStrings a bad string
// record throws here as well, while a lazy reader throws only when that string is read.
std::shared_ptr<MbsReader> open(Bytes bytes, bool eagerStrings = true) {
    auto reader = std::make_shared<MbsReader>(Typedefs::get(), false, eagerStrings);
    reader->readData(std::move(bytes));
    return reader;
}

// The bytes are widened to unsigned before the shifts, so a high first byte cannot overflow a
// signed int: FF FF FF FE gives 0xFFFFFFFE, which is -2. at + 3 must lie inside b.
std::int32_t intAt(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
                                     std::uint32_t{b[at + 2]} << 8 | b[at + 3]);
}

// A file whose root is a list of strings, and the position of that list block.
Bytes stringsFile(const std::vector<std::string>& texts, std::int32_t* block = nullptr) {
    auto writer = fx::newWriter();
    auto list = std::make_shared<MbsStringList>(writer);
    // The block is allocated for the full count first, and each writeString then fills the next
    // element. The address stays good in the finished bytes, so it can be used to patch them.
    const std::int32_t at = list->allocateNew(static_cast<std::int32_t>(texts.size()));
    for (const auto& t : texts) list->writeString(t);
    writer->setRoot(std::shared_ptr<MbsObject>(list));
    if (block) *block = at;
    return writer->finish();
}

// Each readString moves the list on by one. The list is taken from getRoot anew, so a second call
// on the same reader starts at the first string again.
std::vector<std::string> readStrings(const std::shared_ptr<MbsReader>& reader) {
    auto list = mbsAs<MbsStringList>(reader->getRoot());
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < list->length(); ++i) out.push_back(list->readString());
    return out;
}

// -2 is stored as FF FF FF FE, so its first and fourth bytes prove the byte order, and 0x3F800000
// is the four-byte IEEE form of 1.0. The later reads pin the rule that bytes outside the data
// count as zero and raise no error.
TEST(MbsReader, ReadsBigEndianNumbersAndZeroOutsideTheData) {
    auto writer = fx::newWriter();
    const std::int32_t at = writer->allocate(8);
    writer->writeInt(at, -2);
    writer->writeInt(at + 4, 0x3F800000);
    Bytes bytes = writer->finish();
    EXPECT_EQ(bytes[at], 0xFF);
    EXPECT_EQ(bytes[at + 3], 0xFE);
    const auto n = static_cast<std::int32_t>(bytes.size());
    // An int read two bytes before the end takes its top half from those bytes and zeros for the
    // two that are missing: 12 34 at the end would give 0x12340000.
    const std::int32_t lastTwo = (bytes[n - 2] << 24) | (bytes[n - 1] << 16);
    auto reader = open(bytes);
    EXPECT_EQ(reader->readInt(at), -2);
    EXPECT_EQ(reader->readFloat(at + 4), 1.0);
    EXPECT_EQ(reader->readInt(n - 2), lastTwo);
    EXPECT_EQ(reader->readInt(n), 0);
    EXPECT_EQ(reader->readInt(-1), 0);
    EXPECT_EQ(reader->readInt(INT32_MIN), 0);
    EXPECT_EQ(reader->readFloat(-4), 0.0);
    EXPECT_TRUE(reader->readBool(at));
    EXPECT_FALSE(reader->readBool(n));
    EXPECT_FALSE(reader->readBool(-1));
}

// readData stops at the first failing check, so version 2 with hash 0 is reported as a wrong
// version. The hash message appears only once the version is right.
TEST(MbsReader, ChecksVersionBeforeHash) {
    const Bytes good = stringsFile({"a"});
    struct Case {
        std::int32_t version, hash;
        const char* message;
    } cases[] = {
        {2, Typedefs::HASH, "Can't read mbs. Wrong version."},
        {2, 0, "Can't read mbs. Wrong version."},
        {1, 0, "Can't read mbs. Wrong typedef info."},
    };
    for (const auto& c : cases) {
        Bytes bytes = good;
        patchInt(bytes, 0, c.version);
        patchInt(bytes, 4, c.hash);
        EXPECT_EQ(textErrorOf([&] { open(bytes); }), c.message);
    }
}

// canRead returns its message, or nullopt for an acceptable header, and a later failing check
// replaces the message of an earlier one. Version 2 with hash 0 therefore reports the type table,
// where readData would name the version.
TEST(MbsReader, CanReadReportsTheLastFailingCheckAndLeavesNoData) {
    const Bytes good = stringsFile({"a"});
    auto withHeader = [&](std::int32_t version, std::int32_t hash) {
        Bytes b = good;
        patchInt(b, 0, version);
        patchInt(b, 4, hash);
        return b;
    };
    struct Case {
        const char* name;
        // nullopt becomes a null pointer in the call, which gives the same message as an empty
        // buffer. 23 bytes is one short of a header and 24 is just enough.
        std::optional<Bytes> bytes;
        bool storedTypes;
        std::optional<std::string> message;
    } cases[] = {
        {"no buffer", std::nullopt, false, "Missing header"},
        {"empty", Bytes{}, false, "Missing header"},
        {"23 bytes", Bytes(good.begin(), good.begin() + 23), false, "Missing header"},
        {"valid", good, false, std::nullopt},
        {"only the header", Bytes(good.begin(), good.begin() + 24), false, std::nullopt},
        {"version 2", withHeader(2, Typedefs::HASH), false, "Mismatched version -- 2"},
        {"version -7", withHeader(-7, Typedefs::HASH), false, "Mismatched version -- -7"},
        {"version 2, wrong hash", withHeader(2, 0), false, "Mismatched typetable"},
        {"no stored types", good, true, "Missing required type information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reader = std::make_shared<MbsReader>(Typedefs::get(), c.storedTypes, true);
        // Good data is loaded first so that canRead has something to discard. The reader that
        // requires stored types gets none, since this file lacks them.
        if (!c.storedTypes) {
            reader->readData(good);
        }
        EXPECT_EQ(reader->canRead(c.bytes ? &*c.bytes : nullptr), c.message);
        // After looking at a full header the reader holds no data, even when the check passed. The
        // int at 24 then reads as zero, and index 0 is refused because no strings are left.
        if (c.bytes && c.bytes->size() >= 24) {
            EXPECT_TRUE(reader->data.empty());
            EXPECT_EQ(textErrorOf([&] { reader->readString(24); }).substr(0, 31), "Can't read mbs. Bad string inde");
        }
    }
}

// A wrong version comes back as returned text, while a file that is too short or absent throws.
// The whole file and its first 24 bytes must give the same answer.
TEST(MbsReader, CanReadFileReadsOnlyTheHeader) {
    const std::string path = ::testing::TempDir() + "mbs_can_read_file.mbs";
    Bytes bytes = stringsFile({"a"});
    patchInt(bytes, 0, 3);
    const auto write = [&](std::size_t count) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the file. Opening it also truncates, so a shorter write fully
        // replaces a longer one.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
    };
    auto reader = std::make_shared<MbsReader>(Typedefs::get(), false, true);
    write(bytes.size());
    EXPECT_EQ(reader->canReadFile(path), "Mismatched version -- 3");
    write(24);
    EXPECT_EQ(reader->canReadFile(path), "Mismatched version -- 3");
    write(10);
    EXPECT_EQ(textErrorOf([&] { reader->canReadFile(path); }),
              "Can't read mbs. Unexpected end of file in " + path + ".");
    std::remove(path.c_str());
    EXPECT_EQ(textErrorOf([&] { reader->canReadFile(path); }), "Can't read mbs. Can't open " + path + ".");
}

// The texts cover UTF-8 sequences of one to four bytes, an empty string and a duplicate, since
// both ways of decoding have to agree on all of them.
TEST(MbsReader, EagerAndLazyStringsAgreeAndDecodeUtf8) {
    const std::vector<std::string> texts = {"",     "plain", "\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x9A\x80",
                                            "plain"};
    const Bytes bytes = stringsFile(texts);
    auto eager = open(bytes, true);
    auto lazy = open(bytes, false);
    EXPECT_EQ(readStrings(eager), texts);
    EXPECT_EQ(readStrings(lazy), texts);
    EXPECT_EQ(readStrings(lazy), texts);  // decoded slots are reused
    EXPECT_EQ(rt::text::length(texts[2]), 1);
    EXPECT_EQ(eager->stringTable.size(), 5u);  // the writer interns "plain" once
}

TEST(MbsReader, IllFormedUtf8ReadsAsReplacementCharacters) {
    Bytes bytes = stringsFile({"abcd"});
    // The one string record sits just before the table: its four text bytes end where the table starts.
    const std::int32_t table = intAt(bytes, 12);
    // The record is a four-byte length and then a, b, c, d at table - 4 to table - 1, so b and c
    // are replaced. 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte, which d is
    // not; each becomes one U+FFFD and d survives.
    bytes[table - 3] = 0xFF;
    bytes[table - 2] = 0xC3;
    EXPECT_EQ(readStrings(open(bytes)), std::vector<std::string>{"a\xEF\xBF\xBD\xEF\xBF\xBD"
                                                                 "d"});
}

TEST(MbsReader, RefusesWritesAndAllocation) {
    auto reader = open(stringsFile({}));
    const std::function<void()> writes[] = {
        [&] { reader->writeInt(24, 1); },
        [&] { reader->writeBool(24, true); },
        [&] { reader->writeFloat(24, 1.0); },
        [&] { reader->writeString(24, "x"); },
        [&] { reader->writeTypecode(24, tindral::mbs::core::MbsTypes::INTEGER); },
        [&] { MbsDynamicHelper::writeDynamic(reader, 24, MbsDynamic{1}); },
    };
    for (const auto& w : writes) EXPECT_EQ(textErrorOf(w), "Can't write on an MBS reader");
    EXPECT_EQ(textErrorOf([&] { reader->allocate(4); }), "Can't allocate on an MBS reader");
    EXPECT_TRUE(reader->isReader());
    EXPECT_FALSE(reader->isWriter());
}

// The local pointer to the reader ends with the inner block, and the getters run after that, so
// the view itself has to share ownership of the reader.
TEST(MbsReader, ViewsKeepTheirReaderAlive) {
    std::shared_ptr<views::scene::MbsScene> scene;
    {
        auto reader = open(fx::sceneFile({.name = "Harbour", .width = 640}));
        scene = mbsAs<views::scene::MbsScene>(reader->getRoot());
    }
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->getName(), "Harbour");
    EXPECT_EQ(scene->getWidth(), 640);
}

// Damage that would make a trusting reader touch memory outside the buffer, or loop for ever.
TEST(MbsReader, DamagedFilesGiveTextErrors) {
    struct Case {
        const char* name;
        std::function<Bytes()> file;
        std::function<void(const std::shared_ptr<MbsReader>&)> use;
        std::string message;  // the start of it
        // OnUse means that opening succeeds and use throws; OnOpen means that readData throws for
        // both kinds of reader. OnEagerOpen splits them: an eager reader throws in readData, a
        // lazy one when use asks for the string.
        enum { OnUse, OnEagerOpen, OnOpen } when = OnUse;
    };
    const auto scene = [] { return fx::sceneFile({.name = "S", .actors = {{.aid = 1}, {.aid = 2}}}); };
    const auto sceneAt = [](const Bytes& b) { return intAt(b, 20); };
    const auto readName = [](const std::shared_ptr<MbsReader>& r) {
        mbsAs<views::scene::MbsScene>(r->getRoot())->getName();
    };
    const auto readDescription = [](const std::shared_ptr<MbsReader>& r) {
        mbsAs<views::scene::MbsScene>(r->getRoot())->getDescription();  // string 0
    };
    const auto readActors = [](const std::shared_ptr<MbsReader>& r) {
        mbsAs<views::scene::MbsScene>(r->getRoot())->getActorInstances();
    };
    // Follows the scene's list field, at offset 81, to the block of the actor list, which starts
    // with the count and has the element typecode at +4.
    const auto actorsBlock = [&](const Bytes& b) {
        return static_cast<std::size_t>(intAt(b, static_cast<std::size_t>(sceneAt(b)) + 81));
    };
    const Case cases[] = {
        {"string index past the table",
         [&] {
             Bytes b = scene();
             patchInt(b, sceneAt(b) + 49, 999);
             return b;
         },
         readName, "Can't read mbs. Bad string index 999 at "},
        {"negative string index",
         [&] {
             Bytes b = scene();
             patchInt(b, sceneAt(b) + 49, -1);
             return b;
         },
         readName, "Can't read mbs. Bad string index -1 at "},
        {"negative string length",
         [&] {
             Bytes b = scene();
             // Two hops: the int at 12 leads to the string table, and the slot after the table's
             // count holds the address of record 0. That record starts with its length, which
             // becomes -5.
             patchInt(b, intAt(b, intAt(b, 12) + 4), -5);
             return b;
         },
         readDescription, "Can't read mbs. Bad string record 0 at ", Case::OnEagerOpen},
        {"string running past the end",
         [&] {
             Bytes b = scene();
             patchInt(b, intAt(b, intAt(b, 12) + 4), 1 << 20);
             return b;
         },
         readDescription, "Can't read mbs. Bad string record 0 at ", Case::OnEagerOpen},
        {"string table longer than the file",
         [&] {
             Bytes b = scene();
             // This many four-byte slots would take about 8 GB, and the product does not fit in 32
             // bits, so the check must not be fooled by wrapping.
             patchInt(b, intAt(b, 12), 0x7FFFFFF0);
             return b;
         },
         nullptr, "Can't read mbs. Bad string table at ", Case::OnOpen},
        {"string table outside the file",
         [&] {
             Bytes b = scene();
             patchInt(b, 12, -40);
             return b;
         },
         nullptr, "Can't read mbs. Bad string table at -40.", Case::OnOpen},
        {"root typecode past the set",
         [&] {
             Bytes b = scene();
             patchInt(b, 16, 77);
             return b;
         },
         [](auto r) { r->getRoot(); }, "Can't read mbs. Bad typecode 77 at 16."},
        {"negative root typecode",
         [&] {
             Bytes b = scene();
             patchInt(b, 16, -3);
             return b;
         },
         [](auto r) { r->getRoot(); }, "Can't read mbs. Bad typecode -3 at 16."},
        {"list count larger than the file",
         [&] {
             Bytes b = scene();
             patchInt(b, actorsBlock(b), 1000000);
             return b;
         },
         readActors, "Can't read mbs. Bad list at "},
        {"negative list count",
         [&] {
             Bytes b = scene();
             patchInt(b, actorsBlock(b), -1);
             return b;
         },
         readActors, "Can't read mbs. Bad list at "},
        {"list element typecode past the set",
         [&] {
             Bytes b = scene();
             patchInt(b, actorsBlock(b) + 4, 55);
             return b;
         },
         readActors, "Can't read mbs. Bad typecode 55 at "},
        {"list block outside the file",
         [&] {
             Bytes b = scene();
             patchInt(b, sceneAt(b) + 81, -8);
             return b;
         },
         readActors, "Can't read mbs. Bad list at -8."},
        {"list block at the very end",
         [&] {
             Bytes b = scene();
             // Only the count half of the eight-byte list header lies inside the data here.
             patchInt(b, sceneAt(b) + 81, static_cast<std::int32_t>(b.size()) - 4);
             return b;
         },
         readActors, "Can't read mbs. Bad list at "},
        {"reading past the last element", scene,
         [](auto r) {
             const auto& list = mbsAs<views::scene::MbsScene>(r->getRoot())->getActorInstances();
             for (int i = 0; i < 3; ++i) list->getNextObject();
         },
         "Can't read mbs. Read past the end of the list at "},
    };
    for (const auto& c : cases) {
        for (bool eager : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (eager ? " (eager)" : " (lazy)"));
            const Bytes bytes = c.file();
            std::string message;
            // An error expected on opening is caught around open itself. In the other branch open
            // runs outside textErrorOf, so a file that fails too early fails the test.
            if (c.when == Case::OnOpen || (c.when == Case::OnEagerOpen && eager)) {
                message = textErrorOf([&] { open(bytes, eager); });
            } else {
                auto reader = open(bytes, eager);
                message = textErrorOf([&] { (c.use ? c.use : readName)(reader); });
            }
            EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        }
    }
}

TEST(MbsReader, ZeroSizedElementsCannotClaimMoreThanTheFile) {
    // A list of MbsShape records (size 0) still needs a byte of file per element.
    auto writer = fx::newWriter();
    auto list = views::shape::MbsShape::new_MbsShape_list(writer);
    const std::int32_t block = list->allocateNew(3);
    writer->setRoot(std::shared_ptr<MbsObject>(list));
    Bytes bytes = writer->finish();
    auto reader = open(bytes);
    auto cursor = mbsAs<MbsList>(reader->getRoot());
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->length(), 3);
    // With size 0, count times size is 0 for any count, so a check on bytes alone would accept
    // 2147483647 elements. The list is the root itself, which is why getRoot is the call that
    // throws.
    patchInt(bytes, static_cast<std::size_t>(block), 0x7FFFFFFF);
    auto damaged = open(bytes);
    EXPECT_EQ(textErrorOf([&] { damaged->getRoot(); }), "Can't read mbs. Bad list at " + std::to_string(block) + ".");
}

}  // namespace
