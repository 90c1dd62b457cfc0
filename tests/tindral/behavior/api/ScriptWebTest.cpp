#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLOpener.h"
#include "platform/services/LoopbackHttpServer.h"
#include "platform/system/Random.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "tindral/behavior/api/ScriptRandom.h"
#include "tindral/behavior/api/ScriptText.h"
#include "tindral/behavior/api/ScriptWeb.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptRandom;
using behavior::api::ScriptText;
using behavior::api::ScriptWeb;
using rt::Dynamic;

constexpr double JUST_BELOW_ONE = 1.0 - std::numeric_limits<double>::epsilon() / 2;

class ScriptWebTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Random::setSource(nullptr);
        platform::URLOpener::setOpener(nullptr);
    }
    void draws(double r) {
        platform::Random::setSource([r] { return r; });
    }
};

TEST_F(ScriptWebTest, RandomIntCoversItsWholeRangeAndNeverLeavesIt) {
    const rt::Int MIN = std::numeric_limits<rt::Int>::min(), MAX = std::numeric_limits<rt::Int>::max();
    struct Case {
        rt::Int low, high;
        double r;
        rt::Int expected;
    };
    const Case cases[] = {
        {3, 1, 0.0, 1},           {3, 1, 0.34, 2},         {3, 1, JUST_BELOW_ONE, 3},  {5, 5, 0.9, 5},
        {-2, 2, 0.5, 0},          {MIN, MAX, 0.0, MIN},    {MIN, MAX, JUST_BELOW_ONE, MAX},
        {MAX, MIN, 0.5, 0},       {MAX, MAX, 0.99, MAX},   {MIN, MIN, 0.99, MIN},      {MIN, 0, JUST_BELOW_ONE, 0},
        {0, MAX, JUST_BELOW_ONE, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high) + " r=" + std::to_string(c.r));
        draws(c.r);
        EXPECT_EQ(ScriptRandom::randomInt(c.low, c.high), c.expected);
    }
    // Every value of a small range comes out, and nothing else.
    platform::Random::setSource(nullptr);
    platform::Random::seed(7);
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        rt::Int v = ScriptRandom::randomInt(3, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        ++seen[static_cast<std::size_t>(v - 1)];
    }
    for (int n : seen) EXPECT_GT(n, 50);

    draws(0.25);
    EXPECT_DOUBLE_EQ(ScriptRandom::randomFloatBetween(2, -2), -1);
    EXPECT_DOUBLE_EQ(ScriptRandom::randomFloat(), 0.25);
    draws(JUST_BELOW_ONE);
    EXPECT_LT(ScriptRandom::randomFloatBetween(2, -2), 2);
    EXPECT_EQ(callByName("randomInt", {Dynamic(), Dynamic()}).toInt(), 0);
}

TEST_F(ScriptWebTest, TextComparison) {
    struct Case {
        std::optional<std::string> one, two;
        bool before, after;
    };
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
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, -1), c.before);
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, 0), c.after);
        EXPECT_EQ(ScriptText::strCompare(c.one, c.two, 5), c.after);
    }
    EXPECT_TRUE(callByName("strCompare", {Dynamic(), Dynamic("a"), Dynamic(-1)}).toBool());
}

TEST_F(ScriptWebTest, CharactersAndPseudoUnicode) {
    struct Code {
        std::optional<rt::Int> code;
        std::string text;
    };
    const Code codes[] = {{9, ""},           {31, ""},          {32, " "},          {65, "A"},
                          {126, "~"},        {127, ""},         {159, ""},          {160, "\xc2\xa0"},
                          {233, "\xc3\xa9"}, {-5, ""},          {std::nullopt, ""}, {0x1F600, "\xf0\x9f\x98\x80"}};
    for (const Code& c : codes) EXPECT_EQ(ScriptText::charFromCharCode(c.code), c.text) << c.code.value_or(-999);
    EXPECT_EQ(callByName("charFromCharCode", {Dynamic()}), Dynamic(""));

    struct Case {
        std::string in, out;
    };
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
    EXPECT_EQ(ScriptText::convertToPseudoUnicode(big).size(), 200000u * 6);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(ScriptWebTest, Base64) {
    struct Case {
        std::string bytes, text;
    };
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
    EXPECT_EQ(ScriptText::fromBase64("Zm8"), (platform::Bytes{'f', 'o'}));
    EXPECT_EQ(ScriptText::fromBase64("Z"), platform::Bytes{});
    EXPECT_EQ(ScriptText::fromBase64("Zg=a"), platform::Bytes{'f'});  // "=" second from the end: two dropped
    for (const char* bad : {"Zm9v!", "Z===", "Zm 9v", "=Zm9v", "\xc3\xa9"}) {
        try {
            ScriptText::fromBase64(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const rt::TextError& e) {
            EXPECT_EQ(e.text, "BaseCode : invalid encoded char");
        }
    }
    // By name the bytes are an array of Int.
    auto bytes = rt::Array<rt::Int>::of({102, 111, 0x16F});
    EXPECT_EQ(callByName("toBase64", {Dynamic(bytes)}), Dynamic("Zm9v"));
    EXPECT_EQ(callByName("fromBase64", {Dynamic("Zm9v")}).toString(), "[102,111,111]");
    EXPECT_EQ(callByName("toBase64", {Dynamic()}), Dynamic(""));
}

TEST_F(ScriptWebTest, PagesOpenOnlyAsWebAddresses) {
    std::vector<std::string> opened;
    platform::URLOpener::setOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    rt::TraceCapture capture;
    ScriptWeb::openURLInBrowser("https://example.com/page?a=1");
    ScriptWeb::openURLInBrowser("http://example.com");
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "calc.exe", "; rm -rf /", ""}) {
        ScriptWeb::openURLInBrowser(refused);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/page?a=1", "http://example.com"}));

    ScriptWeb::simpleTweet("Score: 100% \xc3\xa9!", "http://a.b/c?d=e&f");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], ScriptWeb::STATUS_ENDPOINT + "Score%3A%20100%25%20%C3%A9!%20http%3A%2F%2Fa.b%2Fc%3Fd%3De%26f");
    EXPECT_EQ(ScriptWeb::gameURL(), "");
}

// Requests go to a server on this machine; answers arrive on the main thread between frames.
class ScriptRequestGame : public ScriptApiGame {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) ::unsetenv(name);
    }
    std::string url(const std::string& target) { return "http://127.0.0.1:" + std::to_string(server.port()) + target; }
    // Frames of no logic time until done holds (or a deadline that only bounds a failing test).
    bool until(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game->advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    rt::Function collecting(std::vector<std::string>& into) {
        return rt::Function::fromLambda([&into](const std::shared_ptr<platform::Event>& e) {
            auto loader = std::dynamic_pointer_cast<platform::URLLoader>(e->target);
            into.push_back(loader ? loader->data : "(no loader)");
        });
    }
    LoopbackHttpServer server;
};

TEST_F(ScriptRequestGame, GetAndPostReachTheirHandlers) {
    std::vector<std::string> answers;
    ScriptWeb::visitURL(url("/echo?x=1"), collecting(answers));
    ASSERT_TRUE(until([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0].rfind("GET /echo?x=1\n", 0), 0u) << answers[0];

    ScriptWeb::postToURL(url("/echo"), std::string("name=Ember Vigil&score=12"), collecting(answers));
    ASSERT_TRUE(until([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].rfind("POST /echo\n", 0), 0u) << answers[1];
    EXPECT_NE(answers[1].find("name=Ember%20Vigil&score=12"), std::string::npos) << answers[1];

    // Without a handler the answer is traced.
    auto mark = game->mark();
    callByName("visitURL", {Dynamic(url("/query"))});
    ASSERT_TRUE(until([&] { return !game->tracesSince(mark).empty(); }));
    EXPECT_EQ(game->tracesSince(mark),
              std::vector<std::string>{"com/tindral/behavior/Script:0: Visited URL: score=12&name=Ember%20Vigil"});
}

TEST_F(ScriptRequestGame, APostAnswerLaterThanHalfASecondIsDropped) {
    std::vector<std::string> answers;
    ScriptWeb::postToURL(url("/hold"), std::nullopt, collecting(answers));
    steps(45);
    EXPECT_EQ(engine().tasks->length(), 1);
    steps(10);
    EXPECT_EQ(engine().tasks->length(), 0);
    server.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game->frames(5, 0);
    EXPECT_TRUE(answers.empty());
}

TEST_F(ScriptRequestGame, FailedRequestsCallNothing) {
    std::vector<std::string> answers;
    auto mark = game->mark();
    ScriptWeb::visitURL(url("/status/500"), collecting(answers));
    ScriptWeb::visitURL("file:///etc/passwd", collecting(answers));
    ScriptWeb::visitURL("http://127.0.0.1:1/", collecting(answers));
    ScriptWeb::postToURL("not a url", std::nullopt, collecting(answers));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game->frames(10, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(game->tracesSince(mark).empty());
}

}  // namespace
}  // namespace tindral::test
