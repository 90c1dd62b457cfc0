/*
 * Runs the URL loader against an HTTP server on the loopback interface and checks which events it
 * sends, in what order, and what data it keeps. A test builds a request through the fixture,
 * attaches a Recorder to the loader, then pumps the main thread until the recorder has seen a
 * closing event. Nothing is delivered before that pumping, so a listener may still be attached
 * after the load has started.
 */
#include "platform/net/URLLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "LoopbackHttpServer.h"
#include "Pump.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/SecurityErrorEvent.h"

using platform::Event;
using platform::URLLoader;
using platform::URLRequest;

namespace {

// Records the events a loader sends, in order, as "type" or "type:detail".
struct Recorder {
    std::vector<std::string> events;

    // The listeners capture this recorder by address, so it must outlive whatever the loader may
    // still send. A status of 404 is kept as "httpStatus:404"; an error gets its text behind the
    // type.
    void attach(URLLoader& loader) {
        for (const char* type : {"complete", "ioError", "securityError", "httpStatus"}) {
            loader.addEventListener(type, rt::Function::fromLambda([this](std::shared_ptr<Event> e) {
                                        std::string entry = e->type;
                                        if (auto s = std::dynamic_pointer_cast<platform::HTTPStatusEvent>(e))
                                            entry += ":" + std::to_string(s->status);
                                        if (auto err = std::dynamic_pointer_cast<platform::ErrorEvent>(e))
                                            entry += ":" + err->text;
                                        events.push_back(entry);
                                    }));
        }
    }
    // A status entry alone does not end a load. Error entries are matched by prefix because attach
    // puts their text behind the type, while "complete" carries no detail.
    bool finished() const {
        for (const auto& e : events)
            if (e == "complete" || e.rfind("ioError", 0) == 0 || e.rfind("securityError", 0) == 0) return true;
        return false;
    }
};

class URLLoaderTest : public ::testing::Test {
protected:
    // A proxy named in the environment could otherwise be asked for the loopback URLs, and the
    // tests would no longer talk to their own server.
    static void SetUpTestSuite() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
    }
    std::shared_ptr<URLRequest> request(const std::string& url, const char* method = "GET") {
        auto r = std::make_shared<URLRequest>(url);
        r->method = method;
        return r;
    }
    // The framework builds a new fixture for each test, so the request counts below start from
    // zero.
    LoopbackHttpServer server;
};

}  // namespace

TEST_F(URLLoaderTest, GetCompletesOnALaterFrameEvenWhenNobodyHoldsTheLoader) {
    Recorder recorder;
    std::string data;
    {
        auto loader = std::make_shared<URLLoader>();
        recorder.attach(*loader);
        // The listener holds a plain pointer: a shared one would keep the loader alive by itself,
        // and the test would prove nothing.
        loader->addEventListener(
            "complete",
            rt::Function::fromLambda([&data, raw = loader.get()](std::shared_ptr<Event>) { data = raw->data; }));
        loader->load(request(server.url("/echo?x=1")));
        EXPECT_TRUE(loader->loading());
    }
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"httpStatus:200", "complete"}));
    EXPECT_EQ(data, "GET /echo?x=1\ncontent-type: \n");
}

TEST_F(URLLoaderTest, PostSendsVariablesAndVariablesFormatDecodesTheAnswer) {
    auto post = request(server.url("/echo"), "POST");
    post->data = std::make_shared<platform::URLVariables>("a=1&b=two words");
    auto loader = URLLoader::create(post);
    Recorder recorder;
    recorder.attach(*loader);
    ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); }));
    ASSERT_EQ(server.requests().size(), 1u);
    // The space travels as %20, not as a plus sign.
    EXPECT_EQ(server.requests()[0].body, "a=1&b=two%20words");
    EXPECT_EQ(server.requests()[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(loader->bytesLoaded, static_cast<std::int32_t>(loader->data.size()));

    auto vars = std::make_shared<URLLoader>();
    vars->dataFormat = platform::URLLoaderDataFormat::VARIABLES;
    Recorder second;
    second.attach(*vars);
    vars->load(request(server.url("/query")));
    ASSERT_TRUE(pumpUntil([&] { return second.finished(); }));
    ASSERT_TRUE(vars->variables);
    EXPECT_EQ(vars->variables->get("name"), "Ember Vigil");
    EXPECT_EQ(vars->variables->get("score"), "12");
}

TEST_F(URLLoaderTest, FailuresSendErrorEventsAndNoCompletion) {
    std::string closedPort;
    {
        // This server ends with the block, so its URL then names a port where nothing answers, and
        // the load fails without any status event.
        LoopbackHttpServer gone;
        closedPort = gone.url("/echo");
    }
    struct Case {
        std::string url;
        std::vector<std::string> expected;  // prefixes of the events
    };
    const Case cases[] = {
        {server.url("/status/404"),
         {"httpStatus:404", "ioError:Cannot load " + server.url("/status/404") + ": HTTP status 404"}},
        {server.url("/status/500"), {"httpStatus:500", "ioError:"}},
        {closedPort, {"ioError:Cannot load " + closedPort + ": "}},
        {"file:///etc/hostname",
         {"securityError:Refused to load a URL that is not http or https: file:///etc/hostname"}},
        {"ftp://127.0.0.1/", {"securityError:"}},
    };
    for (const auto& c : cases) {
        // create starts the load at once and the recorder comes second. That works even for the
        // refused schemes, since their error too waits for the pump.
        auto loader = URLLoader::create(request(c.url));
        Recorder recorder;
        recorder.attach(*loader);
        ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); })) << c.url;
        ASSERT_EQ(recorder.events.size(), c.expected.size()) << c.url;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(recorder.events[i].rfind(c.expected[i], 0), 0u) << recorder.events[i];
        EXPECT_TRUE(loader->data.empty());
    }
    // Only the two status requests reached the server.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(URLLoaderTest, CloseStopsEveryEvent) {
    auto loader = URLLoader::create(request(server.url("/hold")));
    Recorder recorder;
    recorder.attach(*loader);
    // Closing has to hit a request that is already under way, so wait until the server holds it.
    ASSERT_TRUE(pumpUntil([&] { return server.holding(); }));
    loader->close();
    EXPECT_FALSE(loader->loading());
    server.release();
    // An empty list proves something only once the worker has nothing pending and the queue is
    // drained, as a late event would have shown up by then.
    ASSERT_TRUE(pumpUntil([&] { return platform::HttpWorker::instance().pending() == 0; }));
    platform::MainThreadQueue::drain();
    EXPECT_TRUE(recorder.events.empty());

    // Closing from the status listener stops the completion too.
    auto second = URLLoader::create(request(server.url("/echo")));
    Recorder after;
    // The recorder is attached ahead of the closing listener. The wait below is for the first
    // event, as finished() would never turn true here.
    after.attach(*second);
    second->addEventListener("httpStatus",
                             rt::Function::fromLambda([raw = second.get()](std::shared_ptr<Event>) { raw->close(); }));
    ASSERT_TRUE(pumpUntil([&] { return !after.events.empty(); }));
    platform::MainThreadQueue::drain();
    EXPECT_EQ(after.events, std::vector<std::string>{"httpStatus:200"});
}

TEST_F(URLLoaderTest, LoadingANullRequestIsATextError) {
    auto loader = std::make_shared<URLLoader>();
    EXPECT_THROW(loader->load(nullptr), rt::TextError);
}
