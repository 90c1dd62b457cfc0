#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD or OPTIONS
    std::string body;            // sent with every method but GET and HEAD
    std::string contentType;     // header of the body; none when empty
    // An answer whose body grows past this many bytes is dropped and the exchange fails ("response too large").
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 32u << 20;
};

struct HttpResponse {
    int status = 0;     // the HTTP status of the last response; 0 when no response came
    std::string body;   // the bytes as received
    std::string error;  // empty when the exchange completed (whatever its status)
    std::string url;    // after redirects
    bool ok() const { return error.empty() && status >= 200 && status < 400; }
};

// Runs HTTP exchanges on one background thread with libcurl and hands each result back on the main thread through
// MainThreadQueue. Only http and https are spoken, redirects included; nothing goes through a shell. libcurl, and
// the thread, start with the first exchange that goes out: a game that makes no web request never loads the
// library and the many it pulls in. Without the library every such exchange fails as one without a network does.
class HttpWorker {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    // A submitted exchange. cancel() (main thread) guarantees that its completion will not run.
    class Transfer {
    public:
        void cancel();
        bool cancelled() const { return isCancelled_.load(); }

    private:
        friend class HttpWorker;
        HttpRequest request_;
        Completion completion_;
        std::mutex mutex_;
        std::atomic<bool> isCancelled_{false};
    };

    static HttpWorker& instance();

    // Starts the exchange; completion runs later on the main thread, unless the transfer is cancelled first.
    // Requests with a method outside the list, a content type holding a line break, or a URL that is not
    // http or https complete with an error without any network traffic.
    std::shared_ptr<Transfer> submit(HttpRequest request, Completion completion);

    // Exchanges submitted and not yet finished by the worker (their completions may still wait in the queue).
    int pending() const;

    // True for "http://…" and "https://…" (scheme in any letter case) without control characters or spaces.
    static bool isWebURL(const std::string& url);

    // The library file opened on the first exchange that goes out, "libcurl.so.4" unless a test names another
    // (to see a missing or unfit library fail the exchanges); it has no effect once that exchange has gone out.
    static void setLibraryFileForTests(std::string file);

    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

private:
    HttpWorker();
    void run();
    void finish(const std::shared_ptr<Transfer>& transfer, HttpResponse response);
    void wake();
    bool startNetwork();

    struct Active;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Transfer>> queued_;
    std::atomic<int> inFlight_{0};
    bool stopping_ = false;
    std::once_flag networkStart_;
    void* multi_ = nullptr;  // CURLM*; null until the network started, and for good when it cannot
    std::thread thread_;
};

}  // namespace platform
