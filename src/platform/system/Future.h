/*
 * Holds one outcome, a value or an error text, and hands it to the handlers registered for it.
 * complete and fail both check settled first, so the first outcome stands and later calls do
 * nothing. Until then handlers wait in two lists; afterwards onComplete and onError call a
 * matching handler directly and drop the other kind. There is no lock, so calls on one future must
 * not overlap between threads.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A value that arrives later, completed (or failed) on the main thread. Handlers added after completion run
// at once. `then` chains a step that turns the value into the next future's value; a step that throws fails
// the next future with the error's text.
template <class T>
class Future {
public:
    static std::shared_ptr<Future> make() { return std::make_shared<Future>(); }

    bool isComplete() const noexcept { return result_.has_value(); }
    bool isError() const noexcept { return failed_; }
    const std::optional<T>& value() const noexcept { return result_; }
    const std::string& error() const noexcept { return error_; }

    void complete(T value) {
        if (settled()) return;
        result_ = std::move(value);
        // The list is moved out before the first call, so a handler that adds another finds
        // result_ set and runs it at once, instead of growing the vector being walked.
        auto handlers = std::move(onComplete_);
        onComplete_.clear();
        onError_.clear();
        for (auto& h : handlers) h(*result_);
    }
    void fail(std::string error) {
        if (settled()) return;
        failed_ = true;
        error_ = std::move(error);
        auto handlers = std::move(onError_);
        onComplete_.clear();
        onError_.clear();
        for (auto& h : handlers) h(error_);
    }

    Future& onComplete(std::function<void(const T&)> handler) {
        if (result_) {
            handler(*result_);
        } else if (!failed_) {
            onComplete_.push_back(std::move(handler));
        }
        return *this;
    }
    Future& onError(std::function<void(const std::string&)> handler) {
        if (failed_) {
            handler(error_);
        } else if (!result_) {
            onError_.push_back(std::move(handler));
        }
        return *this;
    }

    // An error skips the step and travels down the chain: in a.then(f).then(g), a failing a runs
    // neither f nor g, and the last future gets a's text.
    template <class F>
    auto then(F step) -> std::shared_ptr<Future<decltype(step(std::declval<const T&>()))>> {
        using U = decltype(step(std::declval<const T&>()));
        auto next = Future<U>::make();
        // The shared pointer in the handlers keeps next alive while this future is pending, even
        // if the caller drops the returned one.
        onComplete([next, step = std::move(step)](const T& v) mutable {
            try {
                next->complete(step(v));
            } catch (const std::exception& e) {
                next->fail(e.what());
            }
        });
        onError([next](const std::string& e) { next->fail(e); });
        return next;
    }

private:
    bool settled() const noexcept { return result_.has_value() || failed_; }

    std::optional<T> result_;
    bool failed_ = false;
    std::string error_;
    std::vector<std::function<void(const T&)>> onComplete_;
    std::vector<std::function<void(const std::string&)>> onError_;
};

}  // namespace platform
