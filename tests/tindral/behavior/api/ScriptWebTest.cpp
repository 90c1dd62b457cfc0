/*
 * Tests how ScriptWeb opens pages and sends requests. For pages a recorder replaces the system
 * opener, so no browser starts. Requests run in the sample game against a loopback server, and a
 * handler runs only while the game advances, so the tests alternate frames with short sleeps.
 */
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ScriptApiFixture.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLOpener.h"
#include "runtime/Trace.h"
#include "support/net/LoopbackHttpServer.h"
#include "tindral/behavior/api/ScriptWeb.h"

namespace tindral::test {
namespace {

using behavior::api::ScriptWeb;
using rt::Dynamic;

class ScriptWebTest : public ::testing::Test {
protected:
    // The opener is shared by the whole process and holds a reference to a test's local vector, so
    // it must be gone before another test opens a page.
    void TearDown() override { platform::URLOpener::setOpener(nullptr); }
};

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
    // Text and address are joined by a space and encoded as one value: "%" becomes %25 and the two
    // UTF-8 bytes of "é" become %C3%A9, while "!" stays.
    EXPECT_EQ(opened[2], ScriptWeb::STATUS_ENDPOINT + "Score%3A%20100%25%20%C3%A9!%20http%3A%2F%2Fa.b%2Fc%3Fd%3De%26f");
    EXPECT_EQ(ScriptWeb::gameURL(), "");
}

// Requests go to a server on this machine; answers arrive on the main thread between frames.
class ScriptRequestGame : public ScriptApiGame {
protected:
    static void SetUpTestSuite() {
        // Proxy settings from the environment could send the loopback requests elsewhere.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) ::unsetenv(name);
    }
    std::string url(const std::string& target) { return "http://127.0.0.1:" + std::to_string(server.port()) + target; }
    // Frames of no logic time until done holds (or a deadline that only bounds a failing test).
    bool until(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Advancing by 0 delivers answers without bringing a logic-time limit any nearer.
            game->advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The handler keeps a reference, so the vector has to outlive the request.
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
    // Spaces in the body are encoded, but "&" and "=" stay, or the fields would run together.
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
    // At 10 ms a step this is 450 ms, so the time limit's task is still queued. Ten more steps
    // make 550 ms, and it is gone.
    steps(45);
    EXPECT_EQ(engine().tasks->length(), 1);
    steps(10);
    EXPECT_EQ(engine().tasks->length(), 0);
    // The server answers only now, after the limit; the sleep and the frames give the late answer
    // every chance to arrive.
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
    // There is no event to wait for when nothing should happen, so the test allows a fixed time
    // before it looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game->frames(10, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(game->tracesSince(mark).empty());
}

}  // namespace
}  // namespace tindral::test
