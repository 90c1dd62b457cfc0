/*
 * Checks which addresses URLOpener passes on and which it refuses. The fixture installs an opener
 * that records addresses instead of launching anything, so `opened` shows exactly what got
 * through, and refusals are read from captured traces.
 */
#include "platform/net/URLOpener.h"

#include <gtest/gtest.h>

#include "runtime/Trace.h"

using platform::URLOpener;

namespace {

class URLOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        URLOpener::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener is static and its lambda points at this fixture, so it must be removed before the
    // fixture dies.
    void TearDown() override { URLOpener::setOpener(nullptr); }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(URLOpenerTest, WebAddressesReachTheInjectedOpener) {
    EXPECT_TRUE(URLOpener::open("https://example.org/ember?vigil=1"));
    EXPECT_TRUE(URLOpener::open("HTTP://example.org/"));
    platform::URLRequest request("https://example.org/share");
    request.data = std::make_shared<platform::URLVariables>("text=hi there");
    // Even with POST the data travels in the address, with the space as %20.
    request.method = platform::URLRequestMethod::POST;
    EXPECT_TRUE(URLOpener::getURL(request));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/ember?vigil=1", "HTTP://example.org/",
                                                "https://example.org/share?text=hi%20there"}));
}

TEST_F(URLOpenerTest, OtherSchemesAreRefusedAndTraced) {
    rt::TraceCapture capture;
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c",      "xdg-open", "",
                             "https://a b",        "https://x\n--help",   "ftp://example.org/"};
    for (const char* url : refused) EXPECT_FALSE(URLOpener::open(url)) << url;
    EXPECT_TRUE(opened.empty());
    // One trace for each refused address, in order.
    ASSERT_EQ(capture.lines().size(), std::size(refused));
    const std::string& first = capture.lines()[0];
    EXPECT_EQ(first.rfind("platform/net/URLOpener:", 0), 0u) << first;
    EXPECT_NE(first.find(": Refused to open a URL that is not http or https: file:///etc/passwd"), std::string::npos);
}
