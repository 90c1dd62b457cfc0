/*
 * Runs HTTP exchanges on one thread around a libcurl multi handle. submit() checks a request,
 * queues it under mutex_ and wakes run(), which moves it to a list of its own, drives it and
 * passes the outcome to finish(), which posts the completion to the main thread. Refused requests
 * go through finish() too, so their errors arrive the same way. Cancelling sets a flag that the
 * loop and the posted task both check. libcurl is reached through a table of function pointers
 * that must be filled before the thread starts.
 */
#include "platform/net/HttpWorker.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/system/MainThreadQueue.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

// Compared exactly, so "get" in small letters is refused.
constexpr std::array<const char*, 6> knownMethods{"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS"};

// Cleared when the worker goes at exit, so a transfer cancelled later does not touch it.
std::atomic<HttpWorker*> liveWorker{nullptr};

// A line break inside a header value would end that header and begin another.
bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The functions of libcurl the worker calls, by their names there without the "curl_" prefix. The headers still
// give their types; the library itself is opened only when the first exchange goes out.
#define TINDRAL_CURL_FUNCTIONS(X) \
    X(global_init)                \
    X(global_cleanup)             \
    X(easy_init)                  \
    X(easy_cleanup)               \
    X(easy_setopt)                \
    X(easy_getinfo)               \
    X(easy_strerror)              \
    X(slist_append)               \
    X(slist_free_all)             \
    X(multi_init)                 \
    X(multi_cleanup)              \
    X(multi_add_handle)           \
    X(multi_remove_handle)        \
    X(multi_perform)              \
    X(multi_info_read)            \
    X(multi_poll)                 \
    X(multi_wakeup)

// Filled once, by openCurl before the worker's thread starts, and only read afterwards.
struct CurlFunctions {
// For easy_init this declares a pointer of the type of curl_easy_init. decltype does not evaluate
// its operand, so the program needs no link to the library.
#define TINDRAL_CURL_SLOT(name) decltype(&curl_##name) name = nullptr;
    TINDRAL_CURL_FUNCTIONS(TINDRAL_CURL_SLOT)
#undef TINDRAL_CURL_SLOT
};
CurlFunctions curl;

std::string& libraryFile() {
    static std::string file = "libcurl.so.4";
    return file;
}

// Opens the library and looks up every function; on failure says what is missing and leaves the table empty.
std::string openCurl(const std::string& file) {
    // RTLD_NOW resolves the library's own symbols here, so an incomplete one fails at once and not
    // in the middle of an exchange. RTLD_LOCAL keeps its names from serving libraries loaded
    // later.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return "Web requests fail: cannot open the network library " + file +
               (why ? std::string(" (") + why + ")" : "");
    }
    // Filled aside and copied to the shared table only when complete; `missing` keeps just the
    // first name not found.
    CurlFunctions found;
    std::string missing;
#define TINDRAL_CURL_LOOKUP(name)                                                         \
    found.name = reinterpret_cast<decltype(found.name)>(::dlsym(library, "curl_" #name)); \
    if (!found.name && missing.empty()) missing = "curl_" #name;
    TINDRAL_CURL_FUNCTIONS(TINDRAL_CURL_LOOKUP)
#undef TINDRAL_CURL_LOOKUP
    if (!missing.empty()) {
        ::dlclose(library);
        return "Web requests fail: the network library " + file + " has no " + missing;
    }
    // Stays open for the life of the process: libcurl and what it loads keep state until exit.
    curl = found;
    return {};
}

}  // namespace

// One exchange as the worker's thread sees it. curl keeps raw pointers to this object and its
// error buffer, so it is held by unique_ptr: its address stays the same when the list of active
// exchanges grows or shifts.
struct HttpWorker::Active {
    std::shared_ptr<Transfer> transfer;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    std::size_t maxBody = HttpRequest::DEFAULT_MAX_BODY_BYTES;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Stops the transfer (a short count makes curl fail it) once the body would pass the cap.
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* a = static_cast<Active*>(user);
        const std::size_t n = size * count;
        // Compares with the room left, so no sum can overflow: with a cap of 100 and 90 bytes
        // held, 10 more fit and 11 do not. The min keeps the subtraction from going below zero.
        if (n > a->maxBody - std::min(a->maxBody, a->response.body.size())) {
            a->tooLarge = true;
            return 0;
        }
        a->response.body.append(data, n);
        return n;
    }

    // The handle goes first, because curl does not copy the header list and may refer to it until
    // then. The handle must already be out of the multi handle.
    ~Active() {
        if (easy) curl.easy_cleanup(easy);
        if (headers) curl.slist_free_all(headers);
    }
};

// The completion is moved out under the lock but destroyed after it is released, so whatever its
// captures do on destruction cannot meet a held mutex. If finish() has already taken it, the flag
// still stops the posted task.
void HttpWorker::Transfer::cancel() {
    Completion dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        isCancelled_ = true;
        dropped = std::move(completion_);
    }
    // Without the wake the loop might notice the flag only when its poll times out, up to a second
    // later.
    if (HttpWorker* worker = liveWorker.load()) worker->wake();
}

HttpWorker& HttpWorker::instance() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() {
    liveWorker = this;
}

void HttpWorker::setLibraryFileForTests(std::string file) {
    libraryFile() = std::move(file);
}

// On the first exchange that goes out: opens libcurl, sets it up and starts the thread, or, without the library,
// traces why once and leaves the network off for good.
bool HttpWorker::startNetwork() {
    // A failed attempt also counts as the one call, so later exchanges find multi_ null and are
    // refused without another try. The thread starts last because run() uses both multi_ and the
    // function table.
    std::call_once(networkStart_, [this] {
        std::string problem = openCurl(libraryFile());
        if (!problem.empty()) {
            rt::trace(RT_HERE, problem);
            return;
        }
        curl.global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl.multi_init();
        if (multi_) thread_ = std::thread([this] { run(); });
    });
    return multi_ != nullptr;
}

// The order matters: liveWorker is cleared so late cancels stay away, the flag is set and the loop
// woken, and the thread is joined before anything it uses is torn down. By then run() has put its
// unfinished transfers back in queued_.
HttpWorker::~HttpWorker() {
    liveWorker = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) thread_.join();
    // What never finished: drop the completions here, on the thread that made them.
    for (auto& transfer : queued_) {
        // Declared before the lock, so it is destroyed after the unlock.
        Completion dropped;
        std::lock_guard<std::mutex> lock(transfer->mutex_);
        dropped.swap(transfer->completion_);
    }
    queued_.clear();
    // With multi_ null the function table may be empty, so nothing in it may be called.
    if (multi_) {
        curl.multi_cleanup(static_cast<CURLM*>(multi_));
        curl.global_cleanup();
    }
}

void HttpWorker::wake() {
    if (multi_) curl.multi_wakeup(static_cast<CURLM*>(multi_));
}

int HttpWorker::pending() const {
    return inFlight_.load();
}

bool HttpWorker::isWebURL(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t prefix = head.rfind("http://", 0) == 0 ? 7 : head.rfind("https://", 0) == 0 ? 8 : 0;
    if (prefix == 0 || url.size() == prefix) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::shared_ptr<HttpWorker::Transfer> HttpWorker::submit(HttpRequest request, Completion completion) {
    auto transfer = std::make_shared<Transfer>();
    transfer->request_ = std::move(request);
    transfer->completion_ = std::move(completion);
    const HttpRequest& r = transfer->request_;

    std::string refusal;
    // startNetwork() comes last in the chain, so a request refused for its own content never loads
    // the library.
    if (!isWebURL(r.url))
        refusal = "only http and https addresses can be requested";
    else if (std::find(knownMethods.begin(), knownMethods.end(), r.method) == knownMethods.end())
        refusal = "unknown request method";
    else if (hasLineBreak(r.contentType))
        refusal = "the content type holds a line break";
    else if (!startNetwork())
        refusal = "cannot open the network library " + libraryFile();
    if (!refusal.empty()) {
        HttpResponse response;
        response.error = refusal;
        response.url = r.url;
        // finish() counts down, so a refusal has to be counted up first.
        ++inFlight_;
        finish(transfer, std::move(response));
        return transfer;
    }

    // Counted before it is queued: the worker could otherwise finish it first and take the count
    // below zero.
    ++inFlight_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(transfer);
    }
    wake();
    return transfer;
}

// Runs on the submitting thread for refusals and on the worker's for the rest. The completion is
// taken under the transfer's lock, so either this or cancel() gets it, not both.
void HttpWorker::finish(const std::shared_ptr<Transfer>& transfer, HttpResponse response) {
    Completion completion;
    {
        std::lock_guard<std::mutex> lock(transfer->mutex_);
        if (!transfer->isCancelled_) completion = std::move(transfer->completion_);
    }
    --inFlight_;
    if (!completion) return;
    MainThreadQueue::post([transfer, completion = std::move(completion), response = std::move(response)] {
        // Checked again because cancel() may come between the post and this call.
        if (!transfer->cancelled()) completion(response);
    });
}

// Each round takes in new transfers, drops cancelled ones, lets curl work, reports what finished
// and waits. `active` belongs to this thread alone and needs no lock.
void HttpWorker::run() {
    CURLM* m = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Active>> active;

    auto start = [&](const std::shared_ptr<Transfer>& transfer) {
        auto a = std::make_unique<Active>();
        a->transfer = transfer;
        a->easy = curl.easy_init();
        const HttpRequest& r = transfer->request_;
        a->response.url = r.url;
        if (!a->easy) {
            a->response.error = "cannot start a request";
            finish(transfer, std::move(a->response));
            return;
        }
        CURL* e = a->easy;
        curl.easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl.easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        // Keeps curl from using signals for timeouts, which is unsafe in a program with several
        // threads.
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
        // A stalled transfer ends; a slow but moving one is left alone.
        curl.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Together with the limit above: under 1 byte per second for 60 seconds ends the transfer.
        curl.easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 60L);
        curl.easy_setopt(e, CURLOPT_USERAGENT, "Tindral");
        curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        a->maxBody = r.maxBodyBytes;
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, Active::appendBody);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
        curl.easy_setopt(e, CURLOPT_PRIVATE, a.get());

        if (r.method == "GET") {
            curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "HEAD") {
            // Tells curl to expect no body, which an answer to HEAD does not have.
            curl.easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            if (r.method == "POST")
                curl.easy_setopt(e, CURLOPT_POST, 1L);
            else
                curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            // The size must be set before the copy: curl copies that many bytes, and without it
            // would stop at the first zero byte.
            curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl.easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.data());
            // No waiting for a "100 Continue" that many servers never send.
            a->headers = curl.slist_append(a->headers, "Expect:");
            if (!r.contentType.empty())
                a->headers = curl.slist_append(a->headers, ("Content-Type: " + r.contentType).c_str());
        }
        if (a->headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
        curl.multi_add_handle(m, e);
        active.push_back(std::move(a));
    };

    for (;;) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            // Swapping keeps the lock short, so submit() does not wait for network work.
            incoming.swap(queued_);
        }
        for (auto& transfer : incoming) {
            if (transfer->cancelled())
                --inFlight_;
            else
                start(transfer);
        }
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->transfer->cancelled()) {
                // The handle must leave the multi handle before erase destroys it.
                curl.multi_remove_handle(m, (*it)->easy);
                it = active.erase(it);
                --inFlight_;
            } else {
                ++it;
            }
        }

        int running = 0;
        curl.multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it =
                std::find_if(active.begin(), active.end(), [&](const auto& a) { return a->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            Active& a = **it;
            // curl writes a long through this pointer, so an int would not do.
            long status = 0;
            curl.easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
            a.response.status = static_cast<int>(status);
            char* effective = nullptr;
            if (curl.easy_getinfo(a.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
                a.response.url = effective;
            // Tested first, because curl reports the short count from appendBody as a plain write
            // error.
            if (a.tooLarge) {
                a.response.error = "response too large";
                a.response.body.clear();
            } else if (msg->data.result != CURLE_OK) {
                // The buffer has the more detailed text but can be empty; curl's general wording
                // for the code then stands in.
                a.response.error = a.errorBuffer[0] ? a.errorBuffer : curl.easy_strerror(msg->data.result);
            }
            // Removing the handle invalidates msg, so its result is read before this.
            curl.multi_remove_handle(m, a.easy);
            auto finished = std::move(*it);
            active.erase(it);
            finish(finished->transfer, std::move(finished->response));
        }
        // Returns early on socket activity, on curl's own timers and on wake().
        curl.multi_poll(m, nullptr, 0, 1000, nullptr);
    }

    // Reached only when stopping. Unfinished transfers go back to the queue so that the
    // destructor, not this thread, drops their completions.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& a : active) {
        curl.multi_remove_handle(m, a->easy);
        queued_.push_back(a->transfer);
    }
}

}  // namespace platform
