/*
 * Checks when the process loads libcurl and what callers see when the library cannot be used. Each
 * case hands its body to inFreshProcess, which runs it in a child process and turns the returned
 * text into an exit code and a line on stderr for the parent to match. Inside the child,
 * exchangeOnce submits a request to the shared HttpWorker and pumps the main-thread queue until
 * the answer lands, while curlLoaded asks the dynamic loader what is resident. Library state
 * belongs to the process, so checks made before a request must stay ahead of the first exchange
 * that goes out.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Pump.h"
#include "platform/events/ErrorEvent.h"
#include "platform/net/HttpWorker.h"
#include "platform/net/URLLoader.h"
#include "runtime/Trace.h"
#include "support/net/LoopbackHttpServer.h"

using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpWorker;

namespace {

// The web library is opened once per process, on the first exchange that goes out, so each case here runs in a
// process of its own (the threadsafe style starts the program afresh rather than forking this one), where no
// exchange has gone out yet. The body returns what went wrong, empty when all held.
class NetworkLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // libcurl takes proxies from these variables, and a proxy would stand between the tests
        // and the loopback server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
    }
    void SetUp() override {
        // The style flag is global to the test program, so the old value is kept here and put back
        // in TearDown.
        style_ = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, style_); }

    static void inFreshProcess(const std::function<std::string()>& body) {
        // Only the child runs this block, so a gtest expectation failing in there would not count
        // in the parent. That is why the body returns text: the parent sees just the exit code and
        // stderr.
        EXPECT_EXIT(
            {
                const std::string problem = body();
                std::fprintf(stderr, "%s\n", problem.empty() ? "all held" : problem.c_str());
                std::exit(problem.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "all held");
    }

    static bool curlLoaded() {
        // RTLD_NOLOAD gives a handle only when the library is already resident, so the probe never
        // loads it. A handle obtained this way adds a reference, which dlclose gives back.
        void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        if (library) ::dlclose(library);
        return library != nullptr;
    }

    static std::optional<HttpResponse> exchangeOnce(HttpRequest request) {
        std::optional<HttpResponse> result;
        HttpWorker::instance().submit(std::move(request), [&](const HttpResponse& r) { result = r; });
        // If the deadline passes first, result is still empty and the caller reports the missing
        // answer.
        pumpUntil([&] { return result.has_value(); });
        return result;
    }

    std::string style_;
};

}  // namespace

TEST_F(NetworkLibraryTest, TheFirstRequestOfAProcessOpensTheLibraryAndIsAnswered) {
    inFreshProcess([]() -> std::string {
        if (curlLoaded()) return "the web library was loaded before any request";
        LoopbackHttpServer server;
        // A request refused before it goes out needs no library.
        auto refused = exchangeOnce({"file:///etc/hostname", "GET", "", ""});
        if (!refused || refused->error.empty()) return "a file address was not refused";
        if (curlLoaded()) return "a refused request loaded the web library";

        auto first = exchangeOnce({server.url("/echo?first"), "POST", "a=1", "text/plain"});
        if (!first) return "the first request never completed";
        if (first->status != 200 || !first->error.empty()) return "first request: " + first->error;
        if (first->body != "POST /echo?first\ncontent-type: text/plain\na=1") return "first body: " + first->body;
        if (!curlLoaded()) return "the web library is not loaded after a request";
        auto second = exchangeOnce({server.url("/status/404"), "GET", "", ""});
        if (!second || second->status != 404) return "the second request was not answered";
        return {};
    });
}

TEST_F(NetworkLibraryTest, WithoutAUsableLibraryEveryRequestFailsAsWithoutANetworkAndOneTraceSaysWhy) {
    struct Case {
        const char* file;
        const char* traced;  // the part of the one trace that names what is missing
    };
    const Case cases[] = {
        {"libtindral-absent.so.0", "cannot open the network library libtindral-absent.so.0"},
        // Present (the platform links it) but not the web library.
        {"libz.so.1", "the network library libz.so.1 has no curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        inFreshProcess([&c]() -> std::string {
            // Must come before the first exchange, because that one opens the library.
            HttpWorker::setLibraryFileForTests(c.file);
            rt::TraceCapture traces;
            LoopbackHttpServer server;
            const std::string url = server.url("/echo");
            // Two loads in a row show that the failure repeats with the same event, while the
            // trace count below must stay at one.
            for (int attempt = 0; attempt < 2; ++attempt) {
                auto loader = platform::URLLoader::create(std::make_shared<platform::URLRequest>(url));
                std::vector<std::string> events;
                for (const char* type : {"complete", "ioError", "securityError", "httpStatus"}) {
                    loader->addEventListener(type, rt::Function::fromLambda([&](std::shared_ptr<platform::Event> e) {
                                                 auto error = std::dynamic_pointer_cast<platform::ErrorEvent>(e);
                                                 events.push_back(e->type + (error ? ":" + error->text : ""));
                                             }));
                }
                if (!pumpUntil([&] { return !events.empty(); })) return "the load never finished";
                // Both cases expect this same event text, even libz.so.1, which does open but
                // lacks the symbol. Only the trace tells the two apart.
                const std::string expected =
                    "ioError:Cannot load " + url + ": cannot open the network library " + c.file;
                if (events != std::vector<std::string>{expected}) return "events: " + events.front();
            }
            auto direct = exchangeOnce({url, "GET", "", ""});
            if (!direct || direct->status != 0 || direct->error.empty()) return "the exchange did not fail";
            if (!server.requests().empty()) return "a request reached the server";
            // Two loads and one direct exchange have failed by now, yet a single line may have
            // been traced.
            if (traces.lines().size() != 1 || traces.text().find(c.traced) == std::string::npos)
                return "traces: " + traces.text();
            return {};
        });
    }
}
