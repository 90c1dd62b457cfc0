#include "platform/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/system/MainThreadQueue.h"

namespace platform {

namespace {

constexpr std::array<const char*, 6> knownMethods{"GET", "POST", "PUT", "DELETE", "HEAD", "OPTIONS"};

// Cleared when the worker goes at exit, so a transfer cancelled later does not touch it.
std::atomic<HttpWorker*> liveWorker{nullptr};

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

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
        if (n > a->maxBody - std::min(a->maxBody, a->response.body.size())) {
            a->tooLarge = true;
            return 0;
        }
        a->response.body.append(data, n);
        return n;
    }

    ~Active() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

void HttpWorker::Transfer::cancel() {
    Completion dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        isCancelled_ = true;
        dropped = std::move(completion_);
    }
    if (HttpWorker* worker = liveWorker.load()) worker->wake();
}

HttpWorker& HttpWorker::instance() {
    static HttpWorker worker;
    return worker;
}

HttpWorker::HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
    liveWorker = this;
}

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
        Completion dropped;
        std::lock_guard<std::mutex> lock(transfer->mutex_);
        dropped.swap(transfer->completion_);
    }
    queued_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

void HttpWorker::wake() {
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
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
    if (!isWebURL(r.url))
        refusal = "only http and https addresses can be requested";
    else if (std::find(knownMethods.begin(), knownMethods.end(), r.method) == knownMethods.end())
        refusal = "unknown request method";
    else if (hasLineBreak(r.contentType))
        refusal = "the content type holds a line break";
    if (!refusal.empty()) {
        HttpResponse response;
        response.error = refusal;
        response.url = r.url;
        ++inFlight_;
        finish(transfer, std::move(response));
        return transfer;
    }

    ++inFlight_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.push_back(transfer);
    }
    wake();
    return transfer;
}

void HttpWorker::finish(const std::shared_ptr<Transfer>& transfer, HttpResponse response) {
    Completion completion;
    {
        std::lock_guard<std::mutex> lock(transfer->mutex_);
        if (!transfer->isCancelled_) completion = std::move(transfer->completion_);
    }
    --inFlight_;
    if (!completion) return;
    MainThreadQueue::post([transfer, completion = std::move(completion), response = std::move(response)] {
        if (!transfer->cancelled()) completion(response);
    });
}

void HttpWorker::run() {
    CURLM* m = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Active>> active;

    auto start = [&](const std::shared_ptr<Transfer>& transfer) {
        auto a = std::make_unique<Active>();
        a->transfer = transfer;
        a->easy = curl_easy_init();
        const HttpRequest& r = transfer->request_;
        a->response.url = r.url;
        if (!a->easy) {
            a->response.error = "cannot start a request";
            finish(transfer, std::move(a->response));
            return;
        }
        CURL* e = a->easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 30L);
        // A stalled transfer ends; a slow but moving one is left alone.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tindral");
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        a->maxBody = r.maxBodyBytes;
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Active::appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());

        if (r.method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (r.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            if (r.method == "POST")
                curl_easy_setopt(e, CURLOPT_POST, 1L);
            else
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.data());
            // No waiting for a "100 Continue" that many servers never send.
            a->headers = curl_slist_append(a->headers, "Expect:");
            if (!r.contentType.empty())
                a->headers = curl_slist_append(a->headers, ("Content-Type: " + r.contentType).c_str());
        }
        if (a->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, a->headers);
        curl_multi_add_handle(m, e);
        active.push_back(std::move(a));
    };

    for (;;) {
        std::vector<std::shared_ptr<Transfer>> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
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
                curl_multi_remove_handle(m, (*it)->easy);
                it = active.erase(it);
                --inFlight_;
            } else {
                ++it;
            }
        }

        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it =
                std::find_if(active.begin(), active.end(), [&](const auto& a) { return a->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            Active& a = **it;
            long status = 0;
            curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
            a.response.status = static_cast<int>(status);
            char* effective = nullptr;
            if (curl_easy_getinfo(a.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
                a.response.url = effective;
            if (a.tooLarge) {
                a.response.error = "response too large";
                a.response.body.clear();
            } else if (msg->data.result != CURLE_OK) {
                a.response.error = a.errorBuffer[0] ? a.errorBuffer : curl_easy_strerror(msg->data.result);
            }
            curl_multi_remove_handle(m, a.easy);
            auto finished = std::move(*it);
            active.erase(it);
            finish(finished->transfer, std::move(finished->response));
        }
        // Returns early on socket activity, on curl's own timers and on wake().
        curl_multi_poll(m, nullptr, 0, 1000, nullptr);
    }

    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& a : active) {
        curl_multi_remove_handle(m, a->easy);
        queued_.push_back(a->transfer);
    }
}

}  // namespace platform
