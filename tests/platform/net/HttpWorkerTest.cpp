/*
 * Sends requests through the shared HttpWorker to a loopback server and checks what comes back,
 * what is refused and what a cancel does. Submitting does not run the completion; that comes later
 * from the main-thread queue, so the tests wait in pumpUntil. The worker is one instance for all
 * tests, while each test gets its own server.
 */
#include "platform/net/HttpWorker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "Pump.h"
#include "support/net/LoopbackHttpServer.h"

using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpWorker;

namespace {

class HttpWorkerTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first request, so that proxy settings in the environment
    // cannot divert traffic meant for the loopback server.
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
    }

    // Turns the asynchronous submit into a blocking call. If the wait gives up, the result stays
    // empty, so callers assert on it before reading it.
    std::optional<HttpResponse> exchange(HttpRequest request) {
        std::optional<HttpResponse> result;
        HttpWorker::instance().submit(std::move(request), [&](const HttpResponse& r) { result = r; });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result;
    }

    LoopbackHttpServer server;
};

}  // namespace

TEST_F(HttpWorkerTest, GetAndPostReachTheServer) {
    auto get = exchange({server.url("/echo?a=1"), "GET", "", ""});
    ASSERT_TRUE(get);
    EXPECT_TRUE(get->ok()) << get->error;
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "GET /echo?a=1\ncontent-type: \n");

    auto post =
        exchange({server.url("/echo"), "POST", "name=Ember%20Vigil&score=12", "application/x-www-form-urlencoded"});
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 200);
    EXPECT_EQ(post->body, "POST /echo\ncontent-type: application/x-www-form-urlencoded\nname=Ember%20Vigil&score=12");

    auto binary = exchange({server.url("/binary"), "GET", "", ""});
    ASSERT_TRUE(binary);
    ASSERT_EQ(binary->body.size(), 256u);
    // A zero byte at the front shows that the body is not cut at a NUL. The casts are needed
    // because char may be signed, which would make the last byte -1.
    EXPECT_EQ(static_cast<unsigned char>(binary->body[0]), 0);
    EXPECT_EQ(static_cast<unsigned char>(binary->body[255]), 255);
}

TEST_F(HttpWorkerTest, StatusesRedirectsAndNetworkFailures) {
    auto missing = exchange({server.url("/status/404"), "GET", "", ""});
    ASSERT_TRUE(missing);
    // An HTTP error status is still an answer: error stays empty and only ok() turns false.
    EXPECT_EQ(missing->status, 404);
    EXPECT_TRUE(missing->error.empty());
    EXPECT_FALSE(missing->ok());

    auto redirected = exchange({server.url("/redirect"), "GET", "", ""});
    ASSERT_TRUE(redirected);
    EXPECT_EQ(redirected->body, "GET /echo?redirected\ncontent-type: \n");
    // The response carries the address finally reached, not the one requested.
    EXPECT_EQ(redirected->url, server.url("/echo?redirected"));

    // A redirect must not lead a request off the web.
    auto toFile = exchange({server.url("/redirect-file"), "GET", "", ""});
    ASSERT_TRUE(toFile);
    EXPECT_FALSE(toFile->ok());
    EXPECT_FALSE(toFile->error.empty());

    std::string closedPort;
    {
        // This server is gone at the end of the block, which leaves an address where it no longer
        // listens.
        LoopbackHttpServer gone;
        closedPort = gone.url("/echo");
    }
    auto refused = exchange({closedPort, "GET", "", ""});
    ASSERT_TRUE(refused);
    // Status 0 means that no HTTP answer arrived.
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());
}

TEST_F(HttpWorkerTest, RequestsThatAreNotWebRequestsNeverGoOut) {
    // Besides other schemes and missing hosts, these put a line break into the URL, the method and
    // the content type in turn; sent as they are, each would add a header line to the request.
    const HttpRequest refusedCases[] = {
        {"file:///etc/hostname", "GET", "", ""},
        {"ftp://127.0.0.1/x", "GET", "", ""},
        {"javascript:alert(1)", "GET", "", ""},
        {"", "GET", "", ""},
        {"http://", "GET", "", ""},
        {server.url("/echo\r\nX: y"), "GET", "", ""},
        {server.url("/echo"), "GET\r\nX: y", "", ""},
        {server.url("/echo"), "POST", "", "text/plain\r\nX-Injected: 1"},
    };
    for (const auto& request : refusedCases) {
        bool called = false;
        HttpResponse response;
        HttpWorker::instance().submit(request, [&](const HttpResponse& r) {
            called = true;
            response = r;
        });
        // Even a request refused outright must not call back from inside submit.
        EXPECT_FALSE(called) << "completions run only from the main-thread queue";
        ASSERT_TRUE(pumpUntil([&] { return called; })) << request.url;
        EXPECT_FALSE(response.error.empty()) << request.url;
    }
    // By now each case has completed, so an empty list shows that none of them reached the server.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(HttpWorker::isWebURL("HTTPS://example.org/a?b=c"));
}

TEST_F(HttpWorkerTest, CancelledTransferNeverCompletes) {
    bool called = false;
    auto transfer = HttpWorker::instance().submit({server.url("/hold"), "GET", "", ""},
                                                  [&](const HttpResponse&) { called = true; });
    // Waits until the server holds the request, so the cancel hits a transfer already under way.
    ASSERT_TRUE(pumpUntil([&] { return server.holding(); }));
    transfer->cancel();
    server.release();
    // Once nothing is pending the worker is done with the transfer, and the drain after it would
    // run a completion that had been queued by mistake.
    ASSERT_TRUE(pumpUntil([&] { return HttpWorker::instance().pending() == 0; }));
    platform::MainThreadQueue::drain();
    EXPECT_FALSE(called);

    // The worker goes on serving after a cancel.
    auto after = exchange({server.url("/echo"), "GET", "", ""});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}
