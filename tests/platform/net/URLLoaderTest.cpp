/*
 * Drives URLLoader and ImageLoader against a loopback HTTP server and checks which events arrive,
 * in which order and with what data. A load is started, a Recorder collects its events as text,
 * and pumpUntil drains the main-thread queue until a final event shows up. Events are delivered
 * from that queue, so listeners attached after URLLoader::create still see them all, and nothing
 * is recorded before the first pump.
 */
#include "platform/net/URLLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Pump.h"
#include "platform/display/BitmapData.h"
#include "platform/net/HTTPStatusEvent.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/SecurityErrorEvent.h"
#include "support/net/LoopbackHttpServer.h"

using platform::Event;
using platform::URLLoader;
using platform::URLRequest;

namespace {

// Records the events a loader sends, in order, as "type" or "type:detail".
struct Recorder {
    std::vector<std::string> events;

    // The listeners keep a pointer to this recorder, so it has to outlive the pumping that
    // delivers the events.
    void attach(URLLoader& loader) {
        for (const char* type : {"complete", "ioError", "securityError", "httpStatus"}) {
            loader.addEventListener(type, rt::Function::fromLambda([this](std::shared_ptr<Event> e) {
                                        std::string entry = e->type;
                                        // The event's class decides the detail: a missing page
                                        // gives "httpStatus:404", then "ioError:" followed by the
                                        // error text. An event of neither class is recorded by its
                                        // type alone.
                                        if (auto s = std::dynamic_pointer_cast<platform::HTTPStatusEvent>(e))
                                            entry += ":" + std::to_string(s->status);
                                        if (auto err = std::dynamic_pointer_cast<platform::ErrorEvent>(e))
                                            entry += ":" + err->text;
                                        events.push_back(entry);
                                    }));
        }
    }
    // A status event is not an end, since a completion or an error follows it. rfind(prefix, 0) ==
    // 0 means "starts with", needed because error entries carry their text.
    bool finished() const {
        for (const auto& e : events)
            if (e == "complete" || e.rfind("ioError", 0) == 0 || e.rfind("securityError", 0) == 0) return true;
        return false;
    }
};

class URLLoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Proxy settings in the environment could divert the loopback requests.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
    }
    std::shared_ptr<URLRequest> request(const std::string& url, const char* method = "GET") {
        auto r = std::make_shared<URLRequest>(url);
        r->method = method;
        return r;
    }
    // gtest builds a new fixture for each test, so the request counts below cover one test only.
    LoopbackHttpServer server;
};

}  // namespace

TEST_F(URLLoaderTest, GetCompletesOnALaterFrameEvenWhenNobodyHoldsTheLoader) {
    Recorder recorder;
    std::string data;
    {
        auto loader = std::make_shared<URLLoader>();
        recorder.attach(*loader);
        // The listener captures a raw pointer on purpose: a shared_ptr held by the loader's own
        // listener would keep the loader alive and make the test pass for the wrong reason.
        loader->addEventListener(
            "complete",
            rt::Function::fromLambda([&data, raw = loader.get()](std::shared_ptr<Event>) { data = raw->data; }));
        loader->load(request(server.url("/echo?x=1")));
        EXPECT_TRUE(loader->loading());
    }
    // The last shared_ptr held here is gone, and no queue has been drained yet, so nothing may
    // have been delivered.
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"httpStatus:200", "complete"}));
    // The echo lists method and target, content type, then body. A GET has neither of the last
    // two, so the text ends right after the second newline.
    EXPECT_EQ(data, "GET /echo?x=1\ncontent-type: \n");
}

TEST_F(URLLoaderTest, PostSendsVariablesAndVariablesFormatDecodesTheAnswer) {
    auto post = request(server.url("/echo"), "POST");
    // The text is decoded into fields and encoded again for the body, which is why the plain space
    // comes out as %20.
    post->data = std::make_shared<platform::URLVariables>("a=1&b=two words");
    auto loader = URLLoader::create(post);
    Recorder recorder;
    recorder.attach(*loader);
    ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); }));
    ASSERT_EQ(server.requests().size(), 1u);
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
        // The server is destroyed at the end of this block, leaving an address whose port no
        // longer answers. Such a load has no HTTP status, so a lone ioError is expected.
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
        auto loader = URLLoader::create(request(c.url));
        Recorder recorder;
        recorder.attach(*loader);
        ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); })) << c.url;
        // The sizes must agree before the loop indexes both lists. Equal sizes also rule out an
        // extra "complete" after an error.
        ASSERT_EQ(recorder.events.size(), c.expected.size()) << c.url;
        // Expected entries are prefixes, so "ioError:" accepts any text, and the system's own
        // wording of a connection failure is left open.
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
    // Waiting until the server holds the request makes close() hit an exchange that is really
    // under way.
    ASSERT_TRUE(pumpUntil([&] { return server.holding(); }));
    loader->close();
    EXPECT_FALSE(loader->loading());
    server.release();
    // The order matters: the worker must have finished and the queue must be drained once more
    // before an empty record proves that the events were suppressed rather than late.
    ASSERT_TRUE(pumpUntil([&] { return platform::HttpWorker::instance().pending() == 0; }));
    platform::MainThreadQueue::drain();
    EXPECT_TRUE(recorder.events.empty());

    // Closing from the status listener stops the completion too.
    auto second = URLLoader::create(request(server.url("/echo")));
    Recorder after;
    after.attach(*second);
    // Added after the recorder's listener, so the status is recorded before this one closes the
    // loader. The raw pointer avoids a cycle, and `second` keeps the loader alive.
    second->addEventListener("httpStatus",
                             rt::Function::fromLambda([raw = second.get()](std::shared_ptr<Event>) { raw->close(); }));
    // finished() would never hold here, as no final event is due, so the wait ends at the first
    // event.
    ASSERT_TRUE(pumpUntil([&] { return !after.events.empty(); }));
    platform::MainThreadQueue::drain();
    EXPECT_EQ(after.events, std::vector<std::string>{"httpStatus:200"});
}

TEST_F(URLLoaderTest, LoadingANullRequestIsATextError) {
    auto loader = std::make_shared<URLLoader>();
    // A null request is reported by a throw from load() itself, not by an event.
    EXPECT_THROW(loader->load(nullptr), rt::TextError);
}

// Answers past the loader's cap are refused as errors, not kept: a hostile server cannot fill the memory.
TEST_F(URLLoaderTest, AnAnswerPastTheCapIsAnIOError) {
    server.setBody("/big", std::string(4096, 'x'));
    struct Case {
        std::size_t cap;
        const char* outcome;
    };
    // The body is 4096 bytes, so a cap of 4096 just admits it and 4095 is one byte short: the cap
    // is inclusive.
    for (Case c : {Case{4096, "complete"}, Case{4095, "ioError:Cannot load http://127.0.0.1:PORT/big: response too large"}}) {
        Recorder recorder;
        auto loader = std::make_shared<URLLoader>();
        loader->maxBytes = c.cap;
        recorder.attach(*loader);
        const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/big";
        loader->load(request(url));
        ASSERT_TRUE(pumpUntil([&] { return recorder.finished(); }));
        std::string expected = c.outcome;
        // The port is known only at run time, so the placeholder is filled in here. "complete"
        // contains no PORT and passes unchanged.
        if (auto p = expected.find("PORT"); p != std::string::npos) expected.replace(p, 4, std::to_string(server.port()));
        EXPECT_EQ(recorder.events.back(), expected);
        // A refused answer leaves no partial data behind.
        EXPECT_EQ(loader->data.size(), c.cap == 4096 ? 4096u : 0u);
    }
}

// A picture from the web: decoded and handed over on success; nothing at all on any failure.
TEST_F(URLLoaderTest, ImagesLoadFromTheWebAndFailuresStaySilent) {
    // One opaque colour throughout. PNG is lossless, so the far corner pixel (2, 1) can be
    // compared exactly after the round trip.
    platform::BitmapData picture(3, 2, true, 0xFF336699);
    std::vector<uint8_t> png = picture.encodePNG();
    server.setBody("/picture.png", std::string(png.begin(), png.end()));
    // Half of the same file: the transfer succeeds and the failure comes from decoding.
    server.setBody("/cut.png", std::string(png.begin(), png.begin() + long(png.size() / 2)));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    struct Case {
        const char* target;
        bool loads;
    };
    for (Case c : {Case{"/picture.png", true}, Case{"/cut.png", false}, Case{"/binary", false}, Case{"/status/404", false}}) {
        SCOPED_TRACE(c.target);
        std::shared_ptr<platform::BitmapData> got;
        int calls = 0;
        auto loader = platform::ImageLoader::load(base + c.target, [&](std::shared_ptr<platform::BitmapData> b) {
            got = std::move(b);
            ++calls;
        });
        // A failure never calls back, so waiting for the callback would run into the deadline.
        // loading() turning false covers both outcomes.
        ASSERT_TRUE(pumpUntil([&] { return !loader->loading(); }));
        // One more drain brings out a late or repeated callback before the calls are counted.
        platform::MainThreadQueue::drain();
        EXPECT_EQ(calls, c.loads ? 1 : 0);
        if (c.loads) {
            ASSERT_TRUE(got);
            EXPECT_EQ(got->width(), 3);
            EXPECT_EQ(got->getPixel32(2, 1), 0xFF336699u);
        }
    }
}
