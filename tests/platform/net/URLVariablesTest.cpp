/*
 * Checks how URLVariables turns query text into ordered name and value pairs and back, and how
 * URLRequest places its data in the address or the body. Names may repeat, so the fields are
 * compared as a list of pairs.
 */
#include "platform/net/URLVariables.h"

#include <gtest/gtest.h>

#include "platform/net/URLRequest.h"

using platform::URLRequest;
using platform::URLVariables;

TEST(URLVariablesTest, DecodesQueryTexts) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* source;
        Pairs expected;
    };
    // Empty pieces between ampersands are dropped, but "=v" keeps an empty name. Only the first
    // "=" splits, so "s=a=b" gives "a=b", and malformed escapes such as "%4" stay as written.
    const Case cases[] = {
        {"a=1&b=two%20words", {{"a", "1"}, {"b", "two words"}}},
        {"name=Ember+Vigil&x=%C3%A9", {{"name", "Ember Vigil"}, {"x", "\xc3\xa9"}}},
        {"flag&&=v&k=", {{"flag", ""}, {"", "v"}, {"k", ""}}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
        {"p=100%&q=%4&r=%zz&s=a=b", {{"p", "100%"}, {"q", "%4"}, {"r", "%zz"}, {"s", "a=b"}}},
        {"", {}},
        {"&", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(URLVariables(c.source).fields(), c.expected) << c.source;
}

TEST(URLVariablesTest, EncodingRoundTrips) {
    URLVariables v;
    v.set("score", "1200");
    // The last letter is two UTF-8 bytes, each escaped on its own, while "~" needs no escape.
    v.set("name", "A B&C=D/\xc3\xa9~");
    v.add("tag", "x");
    v.add("tag", "y");
    EXPECT_EQ(v.toString(), "score=1200&name=A%20B%26C%3DD%2F%C3%A9~&tag=x&tag=y");
    EXPECT_EQ(URLVariables(v.toString()).fields(), v.fields());

    // set() replaces both earlier "tag" fields with one, whereas add() appended.
    v.set("tag", "z");
    EXPECT_EQ(v.getAll("tag"), std::vector<std::string>{"z"});
    EXPECT_TRUE(v.remove("score"));
    EXPECT_FALSE(v.exists("score"));
    EXPECT_EQ(v.get("name"), "A B&C=D/\xc3\xa9~");
}

TEST(URLRequestTest, DataGoesIntoTheQueryOrTheBody) {
    URLRequest get("http://h/p?x=1#top");
    get.data = std::make_shared<URLVariables>("a=b c");
    auto g = get.toHttpRequest();
    // The address already has a query, so the data joins with "&", and it goes in ahead of the
    // fragment.
    EXPECT_EQ(g.url, "http://h/p?x=1&a=b%20c#top");
    EXPECT_TRUE(g.body.empty());

    URLRequest post("http://h/p");
    post.method = platform::URLRequestMethod::POST;
    post.data = std::string("raw text");
    post.contentType = "text/plain";
    auto p = post.toHttpRequest();
    EXPECT_EQ(p.url, "http://h/p");
    EXPECT_EQ(p.body, "raw text");
    EXPECT_EQ(p.contentType, "text/plain");

    URLRequest empty("http://h/p");
    EXPECT_EQ(empty.toHttpRequest().url, "http://h/p");
}
