/*
 * Checks the script text helpers with tables of inputs and exact outputs: comparison, single
 * characters, escaping of non-ASCII text, and Base64. Non-ASCII strings are written as UTF-8 bytes
 * so that malformed sequences can be given too. Calls by name cover null arguments and the array
 * form that byte data takes there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/system/Files.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "tindral/behavior/api/ScriptText.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptText;
using rt::Dynamic;

TEST(ScriptText, TextComparison) {
    struct Case {
        std::optional<std::string> one, two;
        bool before, after;
    };
    // A missing text sorts before any text, even the empty one, and two missing texts are equal.
    // Order goes by code, not by alphabet: "Z" (90) comes before "a" (97), and U+00E9 (233) after
    // "z" (122).
    const Case cases[] = {
        {"a", "b", true, false},   {"b", "a", false, true},       {"a", "a", false, false},
        {"ab", "abc", true, false}, {std::nullopt, "", true, false}, {std::nullopt, std::nullopt, false, false},
        {"Z", "a", true, false},    {"\xc3\xa9", "z", false, true},
        // Code units: U+FF5E sorts after the surrogate pair of U+1F600.
        {"\xef\xbd\x9e", "\xf0\x9f\x98\x80", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.one.value_or("null") + " / " + c.two.value_or("null"));
        EXPECT_EQ(ScriptText::strCompareBefore(c.one, c.two), c.before);
        EXPECT_EQ(ScriptText::strCompareAfter(c.one, c.two), c.after);
        // The sign of the third argument picks the question: negative asks for before, zero and
        // above for after.
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, -1), c.before);
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, 0), c.after);
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, 5), c.after);
    }
    EXPECT_TRUE(callByName("strCompare", {Dynamic(), Dynamic("a"), Dynamic(-1)}).toBool());
}

TEST(ScriptText, CharactersAndPseudoUnicode) {
    struct Code {
        std::optional<rt::Int> code;
        std::string text;
    };
    // Control codes give empty text, on both sides of the printable ASCII range: 31 and 127 to 159
    // are out, 32, 126 and 160 are in. Negative and missing codes give empty text too.
    const Code codes[] = {{9, ""},           {31, ""},          {32, " "},          {65, "A"},
                          {126, "~"},        {127, ""},         {159, ""},          {160, "\xc2\xa0"},
                          {233, "\xc3\xa9"}, {-5, ""},          {std::nullopt, ""}, {0x1F600, "\xf0\x9f\x98\x80"}};
    for (const Code& c : codes) EXPECT_EQ(ScriptText::charFromCharCode(c.code), c.text) << c.code.value_or(-999);
    EXPECT_EQ(callByName("charFromCharCode", {Dynamic()}), Dynamic(""));

    struct Case {
        std::string in, out;
    };
    // Each non-ASCII character becomes "~x" and its code in upper-case hex, padded to four digits
    // and longer when needed: E9 gives 00E9, 1F600 stays at five. One bad sequence returns the
    // whole text unchanged, even after a good character. Some literals are split because a hex
    // escape would otherwise take in the following "5" or "b".
    const Case cases[] = {
        {"Plain ASCII ~x!", "Plain ASCII ~x!"},
        {"caf\xc3\xa9", "caf~x00E9"},
        {"\xe2\x82\xac" "5", "~x20AC5"},
        {"\xf0\x9f\x98\x80", "~x1F600"},
        {"\xf4\x8f\xbf\xbf", "~x10FFFF"},
        {"", ""},
        // Not UTF-8: returned as given.
        {"a\x80" "b", "a\x80" "b"},              // a lone continuation byte
        {"\xc3", "\xc3"},                        // truncated
        {"\xc0\xaf", "\xc0\xaf"},                // overlong
        {"\xed\xa0\x80", "\xed\xa0\x80"},        // a surrogate
        {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},  // above U+10FFFF
        {"\xf8\x88\x80\x80\x80", "\xf8\x88\x80\x80\x80"},
        {"\xc3\xa9\xc3(", "\xc3\xa9\xc3("},      // a bad continuation after a good character
    };
    for (const Case& c : cases) EXPECT_EQ(ScriptText::convertToPseudoUnicode(c.in), c.out) << c.in;

    // Long text is converted in one pass.
    std::string big;
    for (int i = 0; i < 200000; ++i) big += "\xc3\xa9";
    auto start = std::chrono::steady_clock::now();
    // Each two-byte character becomes the six characters ~x00E9.
    EXPECT_EQ(ScriptText::convertToPseudoUnicode(big).size(), 200000u * 6);
    // The limit is generous for linear work, but repeated copying of the growing text could exceed
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ScriptText, Base64) {
    struct Case {
        std::string bytes, text;
    };
    // The last input needs its explicit length, since its first byte is zero and would end the
    // string. Its bits 000000 001111 111111 111110 give A, P, / and +, covering both symbols.
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                          {std::string("\x00\xff\xfe", 3), "AP/+"}};
    for (const Case& c : cases) {
        const platform::Bytes raw(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(ScriptText::toBase64(raw), c.text);
        EXPECT_EQ(ScriptText::fromBase64(c.text), raw) << c.text;
    }
    // Padding is optional, leftover bits are dropped.
    EXPECT_EQ(ScriptText::fromBase64("Zg"), platform::Bytes{'f'});
    // Three digits carry 18 bits: two bytes, with two bits left over.
    EXPECT_EQ(ScriptText::fromBase64("Zm8"), (platform::Bytes{'f', 'o'}));
    // One digit has 6 bits, too few for a byte, so the result is empty rather than an error.
    EXPECT_EQ(ScriptText::fromBase64("Z"), platform::Bytes{});
    EXPECT_EQ(ScriptText::fromBase64("Zg=a"), platform::Bytes{'f'});  // "=" second from the end: two dropped
    // Any "=" left after the padding is dropped counts as invalid: "Z===" loses two characters and
    // fails on the remaining "Z=".
    for (const char* bad : {"Zm9v!", "Z===", "Zm 9v", "=Zm9v", "\xc3\xa9"}) {
        try {
            ScriptText::fromBase64(bad);
            // Without this, an input that was decoded quietly would pass the test.
            ADD_FAILURE() << "accepted " << bad;
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "BaseCode : invalid encoded char");
        }
    }
    // By name the bytes are an array of Int.
    auto bytes = rt::Array<rt::Int>::of({102, 111, 0x16F});
    // Only the low byte of each Int is used: 0x16F becomes 0x6F, which is 111 or "o", so the array
    // encodes like "foo".
    EXPECT_EQ(callByName("toBase64", {Dynamic(bytes)}), Dynamic("Zm9v"));
    EXPECT_EQ(callByName("fromBase64", {Dynamic("Zm9v")}).toString(), "[102,111,111]");
    EXPECT_EQ(callByName("toBase64", {Dynamic()}), Dynamic(""));
}

}  // namespace
}  // namespace tindral::test
